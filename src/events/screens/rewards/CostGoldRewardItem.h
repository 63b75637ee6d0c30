#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "events/model/CostGoldRewardData.h"
#include "items/screens/inventory/ItemIconControl.h"

#include <boost/describe.hpp>

#include <optional>
#include <string_view>

class AccountManager;

// One row of the diamond-spend window: the reward, its target and, from the
// chosen event's cached record, the claim button and the claimed mark.
// Main thread only.
class CostGoldRewardItem : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "CostGoldRewardItem";

  engine::Ref<ItemIconControl> ItemIcon;
  engine::Ref<engine::Text> ItemInfo;
  engine::Ref<engine::Text> TargetGold;
  engine::Ref<engine::GameObject> ReceiveObejct;
  engine::Ref<engine::GameObject> RewardedObject;

  std::optional<AccumulateCostGoldReward> _AccumulateCostGoldReward;

  static bool IsNewAccount();
  // The chosen event's cached record; null when none applies.
  static const ::CostGoldRewardRecord* CostGoldRewardRecord();
  static ::AccountManager* AccountManager();

  void SetData(const AccumulateCostGoldReward& inRow);
  // A row whose reward the item table does not know keeps what it showed.
  void Refresh();
  // Claims through the chosen event, the normal one when none applies.
  void OnReceive();
};
BOOST_DESCRIBE_STRUCT(CostGoldRewardItem, (engine::Behaviour), (ItemIcon, ItemInfo, TargetGold, ReceiveObejct, RewardedObject))
