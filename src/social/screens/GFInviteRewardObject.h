#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "social/model/GFInviteRewardStaticData.h"

#include <boost/describe.hpp>

#include <functional>
#include <optional>
#include <string_view>

class FriendManager;

// One row of the friend-code invite rewards: how many players must enter
// the account's code, the reward, and the claim button behind a cover
// until that many have. The row of 0 is the reward for entering a code
// oneself, which comes with the entry: it shows whether a code was entered
// and never claims. The row shows the friend data as it is when StaticData
// is set; without friend data nothing counts as reached or entered.
//
// Main thread only.
class GFInviteRewardObject : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "GFInviteRewardObject";

  engine::Ref<engine::Text> Title;
  engine::Ref<engine::Text> Reward;
  engine::Ref<engine::Text> ButtonText;
  engine::Ref<engine::GameObject> Hide;
  // Set by the list's owner; a claimed row still calls it (the service
  // then sends nothing).
  std::function<void(const Game::GFInviteRewardStaticData&)> onClick;

  const Game::GFInviteRewardStaticData* StaticData() const { return _StaticData ? &*_StaticData : nullptr; }
  void StaticData(const Game::GFInviteRewardStaticData& inRow);
  void OnClick();

  static ::FriendManager* FriendManager();

 private:
  std::optional<Game::GFInviteRewardStaticData> _StaticData;
};
BOOST_DESCRIBE_STRUCT(GFInviteRewardObject, (engine::Behaviour), (Title, Reward, ButtonText, Hide))
