#pragma once

#include "foundation/core/InsertionOrderedMap.h"
#include "items/model/ItemData.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>
#include <vector>

// The wire records of the rune routes.

// "RuneHandler.RuneUpgrade": the rune to level up and what it is fed, each
// material's unique id to how many of it (1 for a rune, up to the stack for
// a rune experience item).
struct RuneUpgradeRequest {
  std::string RuneUID;
  InsertionOrderedMap<int32_t> SupportRuneUIDs;
};
BOOST_DESCRIBE_STRUCT(RuneUpgradeRequest, (), (RuneUID, SupportRuneUIDs))

// The upgraded rune as the server now holds it, and the money left.
struct RuneUpgradeResult {
  ItemData RuneItemData;
  int32_t NowMoney = 0;
};
BOOST_DESCRIBE_STRUCT(RuneUpgradeResult, (), (RuneItemData, NowMoney))

// "RuneHandler.RemoveRune": the money left.
struct RuneRemoveResult {
  int32_t NowMoney = 0;
};
BOOST_DESCRIBE_STRUCT(RuneRemoveResult, (), (NowMoney))

// "RuneHandler.SaveRuneEquip": hero id to the runes it puts on, and the
// runes taken off.
struct RuneEquipRequest {
  InsertionOrderedMap<std::vector<std::string>> EquipRuneList;
  std::vector<std::string> UnEquipRuneList;
};
BOOST_DESCRIBE_STRUCT(RuneEquipRequest, (), (EquipRuneList, UnEquipRuneList))

// The server's rune decomposition exchange. The client sells runes through
// the item handler instead and sends neither record.
struct DecomposeRuneRequest {
  std::vector<std::string> SellRuneUIDs;
};
BOOST_DESCRIBE_STRUCT(DecomposeRuneRequest, (), (SellRuneUIDs))

struct DecomposeRuneResult {
  std::vector<std::string> ErrorUIDs;
  int32_t GetDustCount = 0;
  ItemData DustItem;
};
BOOST_DESCRIBE_STRUCT(DecomposeRuneResult, (), (ErrorUIDs, GetDustCount, DustItem))
