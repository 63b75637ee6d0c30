#pragma once

#include "foundation/core/DateTime.h"

#include <boost/describe.hpp>

#include <string>

// The account's subscription record as the server keeps it: up to three
// levels, each active for thirty days from the time the server recorded it.
// Dates are on the game clock; a reply without a date keeps the time the
// record was made.
struct SubscriptionData {
  static constexpr int SubscriptionDays = 30;

  SubscriptionData();

  std::string _id;
  std::string AID;
  bool BuySubscription_1 = false;
  bool BuySubscription_2 = false;
  bool BuySubscription_3 = false;
  DateTime BuySubscriptionTime_1;
  DateTime BuySubscriptionTime_2;
  DateTime BuySubscriptionTime_3;
  DateTime CheckRewardTime;

  // The level is taken and its thirty days have not run out: active up to
  // and including the last instant.
  bool HaveSubscription_1() const { return Have(BuySubscription_1, BuySubscriptionTime_1); }
  bool HaveSubscription_2() const { return Have(BuySubscription_2, BuySubscriptionTime_2); }
  bool HaveSubscription_3() const { return Have(BuySubscription_3, BuySubscriptionTime_3); }
  // The level is taken and has lapsed.
  bool NeedDelete_Lv1() const { return Lapsed(BuySubscription_1, BuySubscriptionTime_1); }
  bool NeedDelete_Lv2() const { return Lapsed(BuySubscription_2, BuySubscriptionTime_2); }
  bool NeedDelete_Lv3() const { return Lapsed(BuySubscription_3, BuySubscriptionTime_3); }
  // Calendar days left, counted with the month card's length rather than
  // thirty; never below 0.
  int GetDays_Lv1() const { return DaysLeft(BuySubscriptionTime_1); }
  int GetDays_Lv2() const { return DaysLeft(BuySubscriptionTime_2); }
  int GetDays_Lv3() const { return DaysLeft(BuySubscriptionTime_3); }

  static bool Have(bool inTaken, DateTime inTime, DateTime inNow);
  static bool Lapsed(bool inTaken, DateTime inTime, DateTime inNow);
  static int DaysLeft(DateTime inTime, DateTime inNow, int inMonthCardDays);

 private:
  static bool Have(bool inTaken, DateTime inTime);
  static bool Lapsed(bool inTaken, DateTime inTime);
  static int DaysLeft(DateTime inTime);
};
BOOST_DESCRIBE_STRUCT(SubscriptionData, (),
                      (_id, AID, BuySubscription_1, BuySubscription_2, BuySubscription_3, BuySubscriptionTime_1,
                       BuySubscriptionTime_2, BuySubscriptionTime_3, CheckRewardTime))
