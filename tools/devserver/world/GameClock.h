#pragma once

#include <cstdint>
#include <string>

// The game clock as the server keeps it: seconds since the epoch on the
// clock the login answer names (UTC+8).
namespace devserver {

// The game clock's offset from UTC, as the login answer gives it.
inline constexpr std::int64_t kGameClockOffset = 8 * 3600;

// Now on the game clock.
std::int64_t GameNow();
// The whole day a time falls on, counted from the epoch (earlier times
// count down, so a day is never split).
std::int64_t DayOf(std::int64_t inSeconds);
// The game week a time falls on, counted from the epoch's; a week starts on
// Monday 00:00, as the client counts down to it.
std::int64_t WeekOf(std::int64_t inSeconds);
// "yyyy/M/d H:m:s", the client's date form.
std::string DateText(std::int64_t inSeconds);

}  // namespace devserver
