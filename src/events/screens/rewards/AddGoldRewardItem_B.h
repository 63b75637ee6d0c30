#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "items/model/RewardItem.h"
#include "items/screens/inventory/ItemIconControl.h"

#include <boost/describe.hpp>

#include <string_view>

// One reward of the second top-up window, of which the player picks one
// once the target is reached. Main thread only.
class AddGoldRewardItem_B : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "AddGoldRewardItem_B";

  engine::Ref<ItemIconControl> ItemIcon;
  engine::Ref<engine::Text> ItemInfo;
  engine::Ref<engine::GameObject> Receive;
  engine::Ref<engine::GameObject> Rewarded;

  ::RewardItem _RewardItem;

  // From the cached record: the mark on the claimed reward, the claim
  // button while the target is reached and nothing is claimed yet.
  void SetData(const ::RewardItem& inRewardItem);
  // Silent below the target and after any claim; otherwise claims this
  // reward.
  void OnReceive();
};
BOOST_DESCRIBE_STRUCT(AddGoldRewardItem_B, (engine::Behaviour), (ItemIcon, ItemInfo, Receive, Rewarded))
