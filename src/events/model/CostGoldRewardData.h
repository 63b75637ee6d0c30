#pragma once

#include "events/model/BaseBusinessActivityRecord.h"
#include "events/model/BaseBusinessActivityTable.h"
#include "items/model/RewardItem.h"

#include <boost/describe.hpp>

#include <algorithm>
#include <cstdint>
#include <vector>

// One row of the diamond-spend event: the total spent that opens it and its
// reward, whose IndexID is the claim key.
struct AccumulateCostGoldReward {
  int32_t TargetValue = 0;
  ::RewardItem RewardItem;
};
BOOST_DESCRIBE_STRUCT(AccumulateCostGoldReward, (), (TargetValue, RewardItem))

// The spend event's table, shared by the normal and the new-account run.
struct CostGoldRewardTable : BaseBusinessActivityTable {
  std::vector<AccumulateCostGoldReward> AllRewardItems;
};
BOOST_DESCRIBE_STRUCT(CostGoldRewardTable, (BaseBusinessActivityTable), (AllRewardItems))

// The account's progress in one run. IsBonusGet is the server's; the client
// carries it without reading it.
struct CostGoldRewardRecord : BaseBusinessActivityRecord {
  int32_t AccumulateCostGold = 0;
  std::vector<int32_t> RewardedIndexID;
  bool IsBonusGet = false;

  bool IsRewarded(int32_t inIndexID) const {
    return std::find(RewardedIndexID.begin(), RewardedIndexID.end(), inIndexID) != RewardedIndexID.end();
  }
  // Reached and not claimed yet; a total equal to the target counts.
  bool CanReceive(const AccumulateCostGoldReward& inRow) const {
    return AccumulateCostGold >= inRow.TargetValue && !IsRewarded(inRow.RewardItem.IndexID);
  }
  // The share of the total the window shows: the product in single
  // precision, floored.
  static int Bonus(int32_t inAccumulateCostGold, float inBonusRate);
};
BOOST_DESCRIBE_STRUCT(CostGoldRewardRecord, (BaseBusinessActivityRecord), (AccumulateCostGold, RewardedIndexID, IsBonusGet))
