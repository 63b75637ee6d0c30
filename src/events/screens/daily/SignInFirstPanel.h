#pragma once

#include "engine/core/Object.h"
#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <string_view>
#include <vector>

class SignInRewardItem;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// A compact seven-day window: the days but the last as rows, the last as
// the final reward, and the mark of today's claim. Nothing in the game opens
// it yet. Both claims work on the variant the sign-in cache holds: a claim
// for another variant would be refused by the cache anyway.
class SignInFirstPanel : public UIPanel<SignInFirstPanel> {
 public:
  static constexpr std::string_view kTypeName = "SignInFirstPanel";
  static constexpr std::string_view Name = "UI/SignIn/SignInFirstPanel";
  static constexpr bool IsPopup = true;

  engine::Ref<engine::Transform> ItemAnchor;
  engine::Ref<engine::GameObject> SignInRewardItemPrefab;
  engine::Ref<SignInRewardItem> FinalRewardItem;
  engine::Ref<engine::GameObject> Rewarded;
  engine::Ref<engine::GameObject> EffectPrefab;

  std::vector<engine::Ref<SignInRewardItem>> _Items;

  static void RegisterTypes();

  void Refresh();
  // Today's claim.
  void OnReceieve();
  // The last day's claim, only once six days are taken.
  void OnReceiveFinalReward();

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void Claim();
};
BOOST_DESCRIBE_STRUCT(SignInFirstPanel, (UIPanel<SignInFirstPanel>),
                      (ItemAnchor, SignInRewardItemPrefab, FinalRewardItem, Rewarded, EffectPrefab))
