#pragma once

#include "foundation/core/DateTime.h"

#include <cstdint>

// The time left until an event's end, split as the event windows show it:
// whole days, then the hours, minutes and seconds within the day. Each part
// is cut toward zero, so past the end every part is zero or negative (26
// hours past the end is -1 day and -2 hours).
struct EventTimeLeft {
  int64_t Day = 0;
  int64_t Hour = 0;
  int64_t Min = 0;
  int64_t Sec = 0;

  static EventTimeLeft Until(DateTime inEndTime, DateTime inNow) {
    const int64_t seconds = (inEndTime - inNow).count() / DateTime::kTicksPerSecond;
    return {seconds / 86400, seconds / 3600 % 24, seconds / 60 % 60, seconds % 60};
  }
};
