#pragma once

#include "events/model/BaseBusinessActivityRecord.h"
#include "events/model/BaseBusinessActivityTable.h"
#include "foundation/core/InsertionOrderedMap.h"
#include "items/model/ItemData.h"
#include "items/model/RewardItem.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// One row of the consecutive-day top-up event: top up TargetGold diamonds
// on Day days (not necessarily adjacent) to claim the rewards. Rows with
// one TargetGold form a tier.
struct AddGoldContinueData {
  std::string ID;
  int32_t TargetGold = 0;
  int32_t Day = 0;
  std::vector<RewardItemSimple> Rewards;

  // A fresh item per reward whose id has an item row, with its count;
  // rewards without a row are left out.
  std::vector<ItemData> RewardItemDataList() const;
  // Item id -> the summed count of the rewards of that id.
  InsertionOrderedMap<int32_t> RewardMap() const;
  // The tier a row belongs to: its TargetGold in decimal.
  std::string TierKey() const { return std::to_string(TargetGold); }
};
BOOST_DESCRIBE_STRUCT(AddGoldContinueData, (), (ID, TargetGold, Day, Rewards))

struct AddGoldContinueTable : BaseBusinessActivityTable {
  // In the server's order.
  std::vector<AddGoldContinueData> Settings;

  // TargetGold -> its rows, each list by Day ascending.
  std::map<int32_t, std::vector<AddGoldContinueData>> GetMapByTargetGold() const;
  // The tier keys in the order the tiers first occur.
  std::vector<std::string> TierKeys() const;
  // The rows of a tier, in table order.
  std::vector<AddGoldContinueData> RowsOfTier(std::string_view inTierKey) const;
};
BOOST_DESCRIBE_STRUCT(AddGoldContinueTable, (BaseBusinessActivityTable), (Settings))

// A player's progress in one run: diamonds topped up by day of the year
// ("1" to "366", as the server keys them) and the rows claimed.
struct AddGoldContinueRecord : BaseBusinessActivityRecord {
  std::map<std::string, int32_t, std::less<>> DayOfGolds;
  std::vector<std::string> RewardedIDs;

  bool IsRewarded(std::string_view inID) const;
  // The amount under that day of the year; 0 when the day has none.
  int32_t GoldOfDay(int inDayOfYear) const;
};
BOOST_DESCRIBE_STRUCT(AddGoldContinueRecord, (BaseBusinessActivityRecord), (DayOfGolds, RewardedIDs))
