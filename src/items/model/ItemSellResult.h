#pragma once

#include "foundation/core/InsertionOrderedMap.h"

#include <boost/describe.hpp>

#include <cstdint>

// The body of "ItemHandler.SellItems": units to sell by unique id. An empty
// map is left out of the body.
struct ItemSellRequest {
  InsertionOrderedMap<int32_t> SellItemInfo;
};
BOOST_DESCRIBE_STRUCT(ItemSellRequest, (), (SellItemInfo))

// Its reply: the units the server took by unique id, and the money paid.
struct ItemSellResult {
  InsertionOrderedMap<int32_t> CostItemInfo;
  int32_t GetMoney = 0;
};
BOOST_DESCRIBE_STRUCT(ItemSellResult, (), (CostItemInfo, GetMoney))
