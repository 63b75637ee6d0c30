#pragma once

#include "foundation/core/DateTime.h"

// The day a social-network gift counts for: the whole game-clock date of a
// time moved by the shift's hours. Whole dates, not the day of the year, so
// a gift sent on the same date a year ago is due again.
//
// Pure rules; any thread (the clock is read on the main thread's behalf).
struct FriendGiftDay {
  // TimeHelper::GetDays of the shifted time.
  static int Of(DateTime inTime, int inTimeShiftHours);
  // The last gift's day is the gift day of now on the game clock.
  static bool IsToday(DateTime inLastGift, int inTimeShiftHours);
};
