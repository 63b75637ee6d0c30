/*
 * Turns times into shifted whole-day numbers, so that two times can be compared by day.
 */
#include "social/model/FriendGiftDay.h"

#include "foundation/core/TimeHelper.h"

#include <chrono>

int FriendGiftDay::Of(DateTime inTime, int inTimeShiftHours) {
  return TimeHelper::GetDays(inTime + std::chrono::hours(inTimeShiftHours));
}

// With a shift of -5, a gift at 04:00 counts for the previous date, so at 06:00 the same morning
// it is no longer today's.
bool FriendGiftDay::IsToday(DateTime inLastGift, int inTimeShiftHours) {
  return Of(inLastGift, inTimeShiftHours) == Of(TimeHelper::NowTime(), inTimeShiftHours);
}
