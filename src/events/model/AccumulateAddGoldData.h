#pragma once

#include "events/model/BaseBusinessActivityRecord.h"
#include "events/model/BaseBusinessActivityTable.h"
#include "items/model/RewardItem.h"

#include <boost/describe.hpp>

#include <algorithm>
#include <cstdint>
#include <vector>

// One row of the first accumulated top-up event: the diamonds it needs and
// the single reward it pays.
struct AccumulateAddGoldRewatdItem_A {
  float TargetValue = 0.0f;
  ::RewardItem RewardItem;
};
BOOST_DESCRIBE_STRUCT(AccumulateAddGoldRewatdItem_A, (), (TargetValue, RewardItem))

// The first event's table: its rows, each claimed on its own.
struct AccumulateAddGoldTable_A : BaseBusinessActivityTable {
  std::vector<AccumulateAddGoldRewatdItem_A> AllRewardItems;
};
BOOST_DESCRIBE_STRUCT(AccumulateAddGoldTable_A, (BaseBusinessActivityTable), (AllRewardItems))

// The table of the second and third events: one target for a list of
// rewards (the second pays one of them, the third all of them).
struct AccumulateAddGoldTable_BC : BaseBusinessActivityTable {
  float TargetValue = 0.0f;
  std::vector<::RewardItem> AllRewardItems;
};
BOOST_DESCRIBE_STRUCT(AccumulateAddGoldTable_BC, (BaseBusinessActivityTable), (TargetValue, AllRewardItems))

// The player's progress in one of the three events, as the server counts it.
struct AccumulateAddGoldRecord : BaseBusinessActivityRecord {
  float AccumulateAddGold = 0.0f;
  std::vector<int32_t> RewardedIndexID;

  bool IsRewarded(int32_t inIndexID) const {
    return std::find(RewardedIndexID.begin(), RewardedIndexID.end(), inIndexID) != RewardedIndexID.end();
  }
  // The second and third events pay once: any claimed entry ends them.
  bool AnyRewarded() const { return !RewardedIndexID.empty(); }
};
BOOST_DESCRIBE_STRUCT(AccumulateAddGoldRecord, (BaseBusinessActivityRecord), (AccumulateAddGold, RewardedIndexID))
