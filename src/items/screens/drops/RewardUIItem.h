#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/core/InsertionOrderedMap.h"
#include "items/screens/inventory/ItemListUIControl.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

// The reward preview inside stage, event and ranking panels: what a drop can
// give, as a first slot and further slots (the entries with an amount, by
// item id as text) and an item list of every entry.
//
// Main thread only.
class RewardUIItem : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "RewardUIItem";

  engine::Ref<engine::GameObject> MoneyRoot;
  engine::Ref<engine::Image> MoneyIcon;
  engine::Ref<engine::Text> MoneyCount;
  // Each holds a text and an image among its children.
  std::vector<engine::Ref<engine::GameObject>> SecondDKPRoots;
  // Item id -> amount.
  InsertionOrderedMap<int32_t> DropItems;
  engine::Ref<ItemListUIControl> RewardItemsControl;

  // The preview of the drop ids ("-"-joined) under the account's feature
  // switches.
  void SetData(std::string_view inDropID);
  void SetData(const InsertionOrderedMap<int32_t>& inReward);
  void Refresh();
};
BOOST_DESCRIBE_STRUCT(RewardUIItem, (engine::Behaviour), (MoneyRoot, MoneyIcon, MoneyCount, SecondDKPRoots, RewardItemsControl))
