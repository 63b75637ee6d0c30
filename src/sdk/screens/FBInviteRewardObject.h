#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "sdk/model/FBInviteRewardStaticData.h"

#include <boost/describe.hpp>

#include <functional>
#include <optional>
#include <string_view>

class FBManager;

// One row of the invite reward list: the count to reach, the reward, and
// the claim button behind a blocker until the week's invitations reach it.
// Main thread only.
class FBInviteRewardObject : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "FBInviteRewardObject";

  engine::Ref<engine::Text> Title;
  // Not written by the row.
  engine::Ref<engine::Text> InviteCount;
  engine::Ref<engine::Text> Reward;
  engine::Ref<engine::Text> ButtonText;
  engine::Ref<engine::GameObject> Hide;
  // Set by the list's owner; the claim itself is the manager's, which
  // ignores a count already claimed.
  std::function<void(FBInviteRewardObject*)> onClick;

  const Game::FBInviteRewardStaticData* StaticData() const { return _StaticData ? &*_StaticData : nullptr; }
  void StaticData(const Game::FBInviteRewardStaticData& inRow);
  void OnClick();

  static ::FBManager* FBManager();

 private:
  std::optional<Game::FBInviteRewardStaticData> _StaticData;
};
BOOST_DESCRIBE_STRUCT(FBInviteRewardObject, (engine::Behaviour), (Title, InviteCount, Reward, ButtonText, Hide))
