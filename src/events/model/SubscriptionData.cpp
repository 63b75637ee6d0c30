/*
 * Works out from one level's flag and purchase date whether it is active, has lapsed and how many
 * days remain. The overloads that take the current time hold the arithmetic; the private ones pass
 * them the game clock.
 */
#include "events/model/SubscriptionData.h"

#include "foundation/core/TimeHelper.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <algorithm>
#include <chrono>
#include <limits>

SubscriptionData::SubscriptionData() {
  // The clock is read once, so all four dates start out equal.
  const DateTime now = TimeHelper::NowTime();
  BuySubscriptionTime_1 = now;
  BuySubscriptionTime_2 = now;
  BuySubscriptionTime_3 = now;
  CheckRewardTime = now;
}

bool SubscriptionData::Have(bool inTaken, DateTime inTime, DateTime inNow) {
  // Measured from now back, so that no server date can push past the calendar.
  return inTaken && inNow - inTime <= std::chrono::days(SubscriptionDays);
}

// The strict comparison makes this the exact opposite of Have for a taken level; for a level not
// taken both are false.
bool SubscriptionData::Lapsed(bool inTaken, DateTime inTime, DateTime inNow) {
  return inTaken && inNow - inTime > std::chrono::days(SubscriptionDays);
}

// Only day numbers count, not hours: bought on day 100 with a length of 30, the level shows 1 on
// day 129 and 0 on day 130, even if Have is still true for some hours of that day.
int SubscriptionData::DaysLeft(DateTime inTime, DateTime inNow, int inMonthCardDays) {
  // Day numbers, so that a date near the calendar's end cannot overflow.
  const long long left = static_cast<long long>(TimeHelper::GetDays(inTime)) + inMonthCardDays -
                         TimeHelper::GetDays(inNow);
  return static_cast<int>(std::clamp<long long>(left, 0, std::numeric_limits<int>::max()));
}

bool SubscriptionData::Have(bool inTaken, DateTime inTime) { return Have(inTaken, inTime, TimeHelper::NowTime()); }

bool SubscriptionData::Lapsed(bool inTaken, DateTime inTime) { return Lapsed(inTaken, inTime, TimeHelper::NowTime()); }

int SubscriptionData::DaysLeft(DateTime inTime) {
  return DaysLeft(inTime, TimeHelper::NowTime(), PublicVariableStaticData::MonthCardDays());
}
