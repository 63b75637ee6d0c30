#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "events/model/AccumulateAddGoldData.h"
#include "items/screens/inventory/ItemIconControl.h"

#include <boost/describe.hpp>

#include <string_view>

// One row of the first top-up window: the reward, the row's target and its
// claim state, read from the manager's cached record each time it draws.
// Main thread only.
class AddGoldRewardItem_A : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "AddGoldRewardItem_A";

  engine::Ref<ItemIconControl> ItemIcon;
  engine::Ref<engine::Text> ItemInfo;
  engine::Ref<engine::Text> AddGoldText;
  engine::Ref<engine::GameObject> GoRewardButton;
  engine::Ref<engine::GameObject> Rewarded;

  AccumulateAddGoldRewatdItem_A _Data;

  // The target shows truncated toward zero. The claim button shows once the
  // target is reached and the mark once the row is claimed: a claimed row
  // keeps its button, and the server refuses a second claim.
  void SetData(const AccumulateAddGoldRewatdItem_A& inData);
  // Claims the row with no check of its own.
  void OnReceive();
};
BOOST_DESCRIBE_STRUCT(AddGoldRewardItem_A, (engine::Behaviour), (ItemIcon, ItemInfo, AddGoldText, GoRewardButton, Rewarded))
