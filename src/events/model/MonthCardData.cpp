/*
 * Works out how many days each month card has left and whether a level card can take another
 * period. The overloads without a time pass the current game time to those that take one, so a
 * fixed time gives repeatable results. Period length and day limit come from
 * PublicVariableStaticData, which has to be loaded first.
 */
#include "events/model/MonthCardData.h"

#include "foundation/core/TimeHelper.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <algorithm>
#include <chrono>

namespace {

constexpr int kAllLifeDays = 9999;

int DaysBetween(DateTime inEnd, DateTime inNow) {
  // Expired cards stop at 0 rather than going negative, which the limit check relies on when it
  // adds a period.
  return std::max(0, TimeHelper::GetDays(inEnd) - TimeHelper::GetDays(inNow));
}

}  // namespace

int MonthCardData::GetActivityDays(MonthCardType inType) const { return GetActivityDays(inType, TimeHelper::NowTime()); }

int MonthCardData::GetActivityDays(MonthCardType inType, DateTime inNow) const {
  switch (inType) {
    case MonthCardType::MonthCard_Normal:
      return DaysBetween(MonthCardActiveTime + std::chrono::days(PublicVariableStaticData::MonthCardDays()), inNow);
    case MonthCardType::MonthCard_AllLife:
      return kAllLifeDays;
    case MonthCardType::MonthCard_IAP_Lv1:
      return DaysBetween(MonthCard_IAP_Lv1_EndTime, inNow);
    case MonthCardType::MonthCard_IAP_Lv2:
      return DaysBetween(MonthCard_IAP_Lv2_EndTime, inNow);
  }
  // Reached only by a value outside the four named cards, which then counts as inactive.
  return 0;
}

bool MonthCardData::IsMonthCardDayLimit(MonthCardType inType) const {
  return IsMonthCardDayLimit(inType, TimeHelper::NowTime());
}

bool MonthCardData::IsMonthCardDayLimit(MonthCardType inType, DateTime inNow) const {
  if (inType != MonthCardType::MonthCard_IAP_Lv1 && inType != MonthCardType::MonthCard_IAP_Lv2) return false;
  // With 30-day periods and a limit of 60, 30 days left make exactly 60 and pass, while 31 make 61
  // and hit the limit.
  return PublicVariableStaticData::MonthCardMaxDays() <
         GetActivityDays(inType, inNow) + PublicVariableStaticData::MonthCardDays();
}
