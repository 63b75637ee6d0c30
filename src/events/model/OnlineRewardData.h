#pragma once

#include "events/model/BaseBusinessActivityTable.h"
#include "foundation/core/TimeHelper.h"
#include "items/model/CreateItemResult.h"
#include "items/model/RewardItem.h"
#include "tables/LanguageStringList.h"

#include <boost/describe.hpp>

#include <string>
#include <vector>

// One step of the online-time reward: minutes of waiting and its reward.
struct OnlineReward {
  int WaitTime = 0;
  ::RewardItem RewardItem;
};
BOOST_DESCRIBE_STRUCT(OnlineReward, (), (WaitTime, RewardItem))

struct OnlineRewardTable : BaseBusinessActivityTable {
  LanguageStringList ActivityName_Lang;
  std::vector<OnlineReward> LoginRewards;
};
BOOST_DESCRIBE_STRUCT(OnlineRewardTable, (BaseBusinessActivityTable), (ActivityName_Lang, LoginRewards))

// The reply of a table query, in the server's order.
struct OnlineRewardTableList {
  std::vector<OnlineRewardTable> TableList;
};
BOOST_DESCRIBE_STRUCT(OnlineRewardTableList, (), (TableList))

// The player's state in one run: steps taken (the current step's index)
// and when the current step unlocks. A reply without the time makes the
// step claimable at once.
struct OnlineRewardRecord {
  std::string TableID;
  int RewardTimes = 0;
  DateTime StepEndTime = TimeHelper::NowTime();
};
BOOST_DESCRIBE_STRUCT(OnlineRewardRecord, (), (TableID, RewardTimes, StepEndTime))

struct OnlineRewardReceiveResult {
  ::OnlineRewardRecord OnlineRewardRecord;
  CreateItemResult Rewards;
};
BOOST_DESCRIBE_STRUCT(OnlineRewardReceiveResult, (), (OnlineRewardRecord, Rewards))

// What a step row shows of the countdown.
struct OnlineRewardRules {
  // Whole minutes left, truncated, at least 1 while the step waits.
  static int MinutesLeft(DateTime inStepEndTime, DateTime inNow);
  // The bar's fill: minutes left over the step's wait, full for no wait.
  static float BarFill(int inMinutesLeft, int inWaitTime);
  static bool IsReady(DateTime inStepEndTime, DateTime inNow) { return inNow >= inStepEndTime; }
};
