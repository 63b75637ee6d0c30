#pragma once

#include "events/model/BaseBusinessActivityRecord.h"
#include "events/model/BaseBusinessActivityTable.h"
#include "foundation/core/InsertionOrderedMap.h"
#include "items/model/ItemData.h"
#include "items/model/RewardItem.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One rank band of the top-up ranking: the places Rank_Start to Rank_End
// (inclusive) earn the rewards when they topped up at least TargetGold.
struct AddGoldRankInfo {
  int32_t TargetGold = 0;
  int32_t Rank_Start = 0;
  int32_t Rank_End = 0;
  std::vector<RewardItemSimple> Rewards;

  // A fresh item per reward whose id has an item row, with its count.
  std::vector<ItemData> RewardItemList() const;
  // Item id -> the summed count of the rewards of that id.
  InsertionOrderedMap<int32_t> RewardMap() const;
  // "4-10", or "1" for a band of one place.
  std::string PlaceText() const;
};
BOOST_DESCRIBE_STRUCT(AddGoldRankInfo, (), (TargetGold, Rank_Start, Rank_End, Rewards))

struct AddGoldRankRecord;

struct AddGoldRankTable : BaseBusinessActivityTable {
  std::vector<AddGoldRankInfo> SettingList;

  void SortBands();
  // What a place with the record's amount earns: the first band holding the
  // place, or the first band after it whose minimum the amount reaches.
  // None when no band holds the place or none from there is reached.
  std::optional<InsertionOrderedMap<int32_t>> RewardMapFor(const AddGoldRankRecord& inRecord, int32_t inRank) const;
};
BOOST_DESCRIBE_STRUCT(AddGoldRankTable, (BaseBusinessActivityTable), (SettingList))

// A player's amount in the run, with what the leaderboard shows of them.
struct AddGoldRankRecord : BaseBusinessActivityRecord {
  float AccumulateGold = 0;
  // Carried, not read: the server hands out the band rewards itself.
  bool Rewarded = false;
  std::string Name;
  std::string GName;
  std::string HeadPic;
  std::string HeadFrame;
};
BOOST_DESCRIBE_STRUCT(AddGoldRankRecord, (BaseBusinessActivityRecord),
                      (AccumulateGold, Rewarded, Name, GName, HeadPic, HeadFrame))

struct AddGoldRankingData {
  int32_t SelfRank = 0;
  // The leaders in the server's order.
  std::vector<AddGoldRankRecord> RecordRanks;
};
BOOST_DESCRIBE_STRUCT(AddGoldRankingData, (), (SelfRank, RecordRanks))

// One row of the leaderboard.
struct ActivityRankInfo {
  int32_t Rank = 0;
  std::string HeadPic;
  std::string HeadFrame;
  std::string Name;
  std::string GName;
  float Value = 0;

  // One entry per leader, in the server's order, placed 1 + the number of
  // leaders with a strictly larger amount: equal amounts share a place and
  // the next place skips. No ranking gives no rows.
  static std::vector<ActivityRankInfo> FromRanking(const AddGoldRankingData* inRanking);
};
