/*
 * Turns clock seconds into the days, weeks and date text of the game clock; the offset is added
 * once, in GameNow, and the other functions take times that already carry it.
 */
#include "world/GameClock.h"

#include <chrono>

namespace devserver {

std::int64_t GameNow() {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count() + kGameClockOffset;
}

// Division truncates toward zero, so -1 would land on day 0; (-1 - 86399) / 86400 gives day -1.
std::int64_t DayOf(std::int64_t inSeconds) { return inSeconds >= 0 ? inSeconds / 86400 : (inSeconds - 86399) / 86400; }

std::int64_t WeekOf(std::int64_t inSeconds) {
  // The epoch's day was a Thursday: three days on from its week's Monday.
  const std::int64_t fromMonday = DayOf(inSeconds) + 3;
  // Day 4, a Monday, gives 7 / 7 = week 1; day -4 gives (-1 - 6) / 7 = week -1.
  return fromMonday >= 0 ? fromMonday / 7 : (fromMonday - 6) / 7;
}

std::string DateText(std::int64_t inSeconds) {
  using namespace std::chrono;
  const sys_seconds at{seconds(inSeconds)};
  const sys_days day = floor<days>(at);
  const year_month_day ymd(day);
  const hh_mm_ss<seconds> time(at - day);
  return std::to_string(static_cast<int>(ymd.year())) + "/" + std::to_string(static_cast<unsigned>(ymd.month())) + "/" +
         std::to_string(static_cast<unsigned>(ymd.day())) + " " + std::to_string(time.hours().count()) + ":" +
         std::to_string(time.minutes().count()) + ":" + std::to_string(time.seconds().count());
}

}  // namespace devserver
