#pragma once

#include "items/model/ItemData.h"

#include <boost/describe.hpp>

#include <cstdint>

// The reply of an item upgrade: the wallet after it, what it cost and the
// upgraded item.
struct ItemUpgradeResult {
  int32_t ServerNowMoney = 0;
  int32_t ServerCostMoney = 0;
  int32_t ServerNowGold = 0;
  int32_t ServerCostGold = 0;
  ItemData NewItem;
};
BOOST_DESCRIBE_STRUCT(ItemUpgradeResult, (), (ServerNowMoney, ServerCostMoney, ServerNowGold, ServerCostGold, NewItem))
