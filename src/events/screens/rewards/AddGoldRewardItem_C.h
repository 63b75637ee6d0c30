#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "items/model/RewardItem.h"
#include "items/screens/inventory/ItemIconControl.h"

#include <boost/describe.hpp>

#include <string_view>

// One reward of the third top-up window, shown only: the window claims
// them all at once. Main thread only.
class AddGoldRewardItem_C : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "AddGoldRewardItem_C";

  engine::Ref<ItemIconControl> ItemIcon;
  engine::Ref<engine::Text> ItemInfo;

  ::RewardItem _RewardItem;

  void SetData(const ::RewardItem& inRewardItem);
};
BOOST_DESCRIBE_STRUCT(AddGoldRewardItem_C, (engine::Behaviour), (ItemIcon, ItemInfo))
