/*
 * Compares sign-in times by calendar day and resolves a reward's icon and item row. The three day
 * checks turn both times into day numbers through DayOf, with the same hour shift, so hours matter
 * only where they cross a day boundary. DateTime::MinValue() stands for no earlier time, and each
 * check answers it before any arithmetic.
 */
#include "events/model/SignInData.h"

#include "foundation/core/TimeHelper.h"
#include "items/model/ItemStaticData.h"

#include <chrono>

namespace {

int DayOf(DateTime inTime, int inShiftHours) {
  // A shift of 2 counts 22:00 as the next day already; a shift of -5 keeps 04:59 in the previous
  // day.
  return TimeHelper::GetDays(inTime + std::chrono::duration_cast<DateTime::Ticks>(std::chrono::hours(inShiftHours)));
}

}  // namespace

std::string SignRewardInfo::IconFullName() const {
  if (IconName.empty()) return {};
  // A name that already holds "Icon/" is taken as a full path, so the prefix isn't added twice.
  if (IconName.find("Icon/") != std::string::npos) return IconName;
  return std::string(::ItemStaticData::IconPath) + IconName;
}

const ::ItemStaticData* SignRewardInfo::ItemStaticData() const {
  return ItemID.empty() ? nullptr : ::ItemStaticData::GetStaticData(ItemID);
}

bool SignInRecord::IsRewardedToday() const { return SignInDays::IsTheSameDay(LastRewardTime, TimeHelper::NowTime()); }

bool SignInDays::IsTheSameDay(DateTime inTime, DateTime inNowTime, int inShiftHours) {
  if (inTime == DateTime::MinValue()) return false;
  return DayOf(inTime, inShiftHours) == DayOf(inNowTime, inShiftHours);
}

bool SignInDays::IsTheYesterday(DateTime inTime, DateTime inNowTime, int inShiftHours) {
  // Unlike the other two checks, this one accepts a missing time, so a first sign-in passes as
  // following on from yesterday.
  if (inTime == DateTime::MinValue()) return true;
  return DayOf(inTime, inShiftHours) == DayOf(inNowTime, inShiftHours) - 1;
}

bool SignInDays::IsTheReturn(DateTime inTime, DateTime inNowTime, int theReturnDays, int inShiftHours) {
  if (inTime == DateTime::MinValue()) return false;
  // Last seen on day 10 and now on day 17 gives 7, which meets a theReturnDays of 7.
  return DayOf(inNowTime, inShiftHours) - DayOf(inTime, inShiftHours) >= theReturnDays;
}
