#pragma once

#include "foundation/core/InsertionOrderedMap.h"
#include "items/model/CreateItemResult.h"

#include <boost/describe.hpp>

#include <cstdint>

// The reply of "ItemExchangeHandler.ExchangeItem" and
// "ItemExchangeHandler.BreakItem": the items made or obtained, and the
// account's money afterwards (only a make sets it).
struct ItemExchangeResult {
  ::CreateItemResult CreateItemResult;
  int32_t NowMoney = 0;
};
BOOST_DESCRIBE_STRUCT(ItemExchangeResult, (), (CreateItemResult, NowMoney))

// The body of "ItemExchangeHandler.BreakItemList": item unique id to the
// units to break.
struct ItemBreakRequest {
  InsertionOrderedMap<int32_t> CostItemInfo;
};
BOOST_DESCRIBE_STRUCT(ItemBreakRequest, (), (CostItemInfo))

// Its reply: the units the server actually consumed, which may differ from
// those asked, and the items obtained.
struct ItemBreakResult {
  InsertionOrderedMap<int32_t> CostItemInfo;
  ::CreateItemResult CreateItemResult;
};
BOOST_DESCRIBE_STRUCT(ItemBreakResult, (), (CostItemInfo, CreateItemResult))
