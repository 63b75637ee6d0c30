#pragma once

#include "events/model/SignInData.h"
#include "foundation/core/DateTime.h"
#include "items/model/ItemData.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <vector>

// The monthly sign-in's rewards: one row per calendar day, in day order.
struct SignInTable_Month {
  // 1 to 12: the calendar month the rows belong to.
  int32_t Month = 1;
  std::vector<SignRewardInfo> Rewards;
};
BOOST_DESCRIBE_STRUCT(SignInTable_Month, (), (Month, Rewards))

// The player's month. Days are taken in order whatever the date: the next
// day to take is RewardTimes + 1, by claim or by make-up.
struct SignInRecord_Month {
  // Carried; the client does not read it.
  int32_t Month = 0;
  int32_t CountinueDays = 0;
  // On the game clock; the minimum date: never claimed.
  DateTime LastRewardTime;
  int32_t RewardTimes = 0;
  int32_t FillSignTimes = 0;

  // Today's reward has been claimed (the sign-ins' day rule).
  bool IsRewardedToday() const;
  // The diamonds the next make-up costs: each make-up of the month raises
  // the price.
  int32_t FillSignCost() const;
  static int32_t FillSignCost(int32_t inFillSignInGold, int32_t inIncreaseCost, int32_t inFillSignTimes);
};
BOOST_DESCRIBE_STRUCT(SignInRecord_Month, (), (Month, CountinueDays, LastRewardTime, RewardTimes, FillSignTimes))

// The reply of a claim or a make-up.
struct SignInRecord_Month_ReceiveResult {
  SignInRecord_Month Record;
  std::vector<ItemData> DropItems;
  // The consecutive-day reward the server may add; often empty.
  std::vector<ItemData> ContinueReward;
  int32_t CostGold = 0;
};
BOOST_DESCRIBE_STRUCT(SignInRecord_Month_ReceiveResult, (), (Record, DropItems, ContinueReward, CostGold))
