/*
 * Computes game time as the wall clock's UTC plus `TimeZoneUtcOffset`, which `ApplyLoginReply`
 * sets from the login reply. Until a valid reply arrives, `NowTime` uses the offset's existing
 * value, and the countdown functions build on `NowTime`. They work out a tick span and pass it to
 * `ToHourMinSecString`, which takes its longer layouts from `TextSource`. Calendar helpers and
 * Unix timestamp conversions work on the date they are given.
 */
#include "foundation/core/TimeHelper.h"

#include "engine/core/Log.h"
#include "engine/runtime/WallClock.h"
#include "foundation/core/StringFormat.h"
#include "foundation/core/TextSource.h"

#include <boost/json/serialize.hpp>
#include <boost/json/value.hpp>
#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <optional>

namespace {

using std::chrono::days;
using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;
using Ticks = DateTime::Ticks;

// A zone is never more than a day away from UTC; a larger value would push
// game time off the calendar.
constexpr int kMaxUtcOffsetHours = 24;

std::optional<int> ParseDecimalInt(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  // `std::from_chars` does not accept a leading plus, so it is removed here. "+-5" keeps its plus
  // and is therefore rejected.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed, so "8h" and "5.5" fail, as does a number too large for an
  // int.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Lets the offset arrive as a JSON string or number. A double 8.0 becomes "8" and parses later,
// while 5.5 does not; booleans, null, arrays and objects give an empty result.
std::optional<std::string> ValueText(const boost::json::value& value) {
  if (value.is_string()) return std::string(value.get_string());
  if (value.is_int64()) return StringFormat::ToString(value.get_int64());
  if (value.is_uint64()) return fmt::format("{}", value.get_uint64());
  if (value.is_double()) return StringFormat::ToString(value.get_double());
  return std::nullopt;
}

// Drops the units above `modulo`, then counts whole `unit`s: for 90061 seconds, the hours within
// the day are 3661 / 3600 = 1.
int Part(Ticks span, Ticks unit, Ticks modulo) { return static_cast<int>(span % modulo / unit); }

}  // namespace

void TimeHelper::ApplyLoginReply(const boost::json::object& reply) {
  const boost::json::value* value = reply.if_contains(TimeZoneUtcOffsetKey);
  // A reply without the key leaves the offset as it is, without a log line.
  if (!value) return;
  const std::optional<std::string> text = ValueText(*value);
  const std::optional<int> hours = text ? ParseDecimalInt(*text) : std::nullopt;
  if (!hours) {
    engine::Log::Warningf("[TimeHelper] Login reply {} is not an integer; keeping {}", boost::json::serialize(*value),
                          TimeZoneUtcOffset);
    return;
  }
  if (*hours < -kMaxUtcOffsetHours || *hours > kMaxUtcOffsetHours) {
    engine::Log::Errorf("[TimeHelper] Login reply UtcOffset {} is out of range; keeping {}", *hours, TimeZoneUtcOffset);
    return;
  }
  TimeZoneUtcOffset = *hours;
}

DateTime TimeHelper::NowTime() {
  return DateTime::FromSysTime(engine::WallClock::UtcNow()) + hours(TimeZoneUtcOffset);
}

DateTime TimeHelper::NowTime0000() { return FormatTo0000(NowTime()); }
DateTime TimeHelper::NowTime2359() { return FormatTo2359(NowTime()); }
DateTime TimeHelper::FormatTo0000(DateTime inTime) { return inTime.Date(); }
DateTime TimeHelper::FormatTo2359(DateTime inTime) { return inTime.Date() + hours(23) + minutes(59) + seconds(59); }

// A time that is not marked UTC is taken as device local time and converted to UTC first, so the
// game offset is not added on top of the local one.
DateTime TimeHelper::GetTime(DateTime inTime) {
  const DateTime utc =
      inTime.Kind() == DateTimeKind::Utc ? inTime : (inTime - engine::WallClock::LocalOffset()).WithKind(DateTimeKind::Utc);
  return utc + hours(TimeZoneUtcOffset);
}

std::string TimeHelper::GetDayString(DateTime inTime) {
  return fmt::format("{}/{}/{}", inTime.Year(), inTime.Month(), inTime.Day());
}

int TimeHelper::GetDays(DateTime inTime) { return static_cast<int>(inTime.DayNumber()); }

int TimeHelper::GetMin(DateTime inTime) { return inTime.Minute(); }

// Week 1 is the first week, counted from `FirstDayOfWeek`, with at least four days in the year.
// Days before it take the last week number of the previous year.
int TimeHelper::GetWeekOfYear(DateTime inTime) {
  using namespace std::chrono;
  constexpr int kFullDays = 4;
  const int dayOfYear = inTime.DayOfYear() - 1;
  const weekday jan1 = (inTime.Date() - days(dayOfYear)).DayOfWeek();
  // Days from 1 January to the first day of the first full week.
  int offset = static_cast<int>((FirstDayOfWeek - jan1).count());
  // An offset of 5 means five days of January precede the first full week, enough to be week 1, so
  // it becomes -2. An offset of 3 stays, and those three days go to the previous year.
  if (offset != 0 && offset >= kFullDays) offset -= 7;
  const int day = dayOfYear - offset;
  if (day >= 0) return day / 7 + 1;
  // Steps to 31 December of the previous year, which is far enough into its year that the
  // recursion ends there.
  return GetWeekOfYear(inTime.Date() - days(dayOfYear + 1));
}

std::string TimeHelper::GetYearMonthString(DateTime inTime) {
  return fmt::format("{:04}{:02}", inTime.Year(), inTime.Month());
}

DateTime TimeHelper::NextMonthFirstDay() {
  const DateTime now = NowTime();
  // December gives 12 % 12 + 1 = 1, and the next line moves the year on.
  const int month = now.Month() % 12 + 1;
  const int year = now.Month() == 12 ? now.Year() + 1 : now.Year();
  return DateTime(year, month, 1, 0, 0, 0, 0, now.Kind());
}

DateTime TimeHelper::ConvertFromUnixTimestamp(double timestamp) {
  const double millis = timestamp * 1000.0;
  constexpr double kMinMillis = double(-DateTime::kUnixEpochTicks / DateTime::kTicksPerMillisecond);
  constexpr double kMaxMillis = double((DateTime::kMaxTicks - DateTime::kUnixEpochTicks) / DateTime::kTicksPerMillisecond);
  // Tested before the cast, since converting NaN or an out-of-range double to an integer is
  // undefined.
  if (!std::isfinite(millis) || millis < kMinMillis || millis > kMaxMillis) {
    engine::Log::Errorf("[TimeHelper] Unix timestamp {} is outside the calendar", timestamp);
    return DateTime::UnixEpoch();
  }
  // Rounds to the nearest millisecond, halves away from zero, because the cast alone truncates:
  // 1234.6 becomes 1235 and -1234.6 becomes -1235.
  const auto whole = static_cast<std::int64_t>(millis + (millis >= 0 ? 0.5 : -0.5));
  return DateTime::UnixEpoch() + std::chrono::milliseconds(whole);
}

std::int64_t TimeHelper::ConvertToUnixTimestamp(DateTime date) {
  // Floor rather than truncation, so half a second before the epoch is -1 and not 0.
  return std::chrono::floor<seconds>(date - DateTime::UnixEpoch()).count();
}

int TimeHelper::GetHourFromStartDate(DateTime date) {
  return static_cast<int>(std::chrono::floor<hours>(date - DateTime(2000, 1, 1)).count());
}

std::string TimeHelper::ToHourMinSecString(Ticks inTimeSpan) {
  // Truncation toward zero keeps every part of a negative span zero or negative.
  const int d = static_cast<int>(inTimeSpan / Ticks(days(1)));
  const int h = Part(inTimeSpan, hours(1), days(1));
  const int m = Part(inTimeSpan, minutes(1), hours(1));
  const int s = Part(inTimeSpan, seconds(1), minutes(1));
  // The largest non-zero part picks the layout: 90061 seconds is 1 day, 1 hour, 1 minute and 1
  // second and uses the day text.
  if (d > 0) return TextSource::GetFormat("UI_Time3", d, h, m, s);
  if (h > 0) return TextSource::GetFormat("UI_Time4", h, m, s);
  return StringFormat::Format("{0:D2}:{1:D2}", m, s);
}

std::string TimeHelper::ToHourMinSecString(double inSeconds) {
  // Beyond this a span no longer fits the tick count.
  constexpr double kLimit = 9.0e11;
  // Written as a negated range test so that NaN, which fails every comparison, also lands here and
  // becomes 0.
  if (!(inSeconds >= -kLimit && inSeconds <= kLimit)) {
    engine::Log::Errorf("[TimeHelper] Countdown of {} seconds is out of range", inSeconds);
    inSeconds = std::isnan(inSeconds) ? 0.0 : (inSeconds < 0 ? -kLimit : kLimit);
  }
  const double millis = inSeconds * 1000.0;
  const auto whole = static_cast<std::int64_t>(millis + (millis >= 0 ? 0.5 : -0.5));
  return ToHourMinSecString(Ticks(std::chrono::milliseconds(whole)));
}

std::string TimeHelper::GetTimeStringToNextHour() {
  const DateTime now = NowTime();
  // At 23 o'clock this adds 24 hours and so reaches the next midnight.
  const DateTime target = now.Date() + hours(now.Hour() + 1);
  return ToHourMinSecString(target - now);
}

std::string TimeHelper::GetTimeStringToNextPVPEnterItemHour() {
  const DateTime now = NowTime();
  // Marks are counted from today's midnight in steps of `PVPEnterItemHour`, which must be positive
  // for the loop to end. Exactly on a mark the remaining time is zero.
  DateTime mark = now.Date();
  while (mark < now) mark += hours(PVPEnterItemHour);
  return ToHourMinSecString(mark - now);
}

std::string TimeHelper::GetTimeStringToNextDay() {
  const DateTime now = NowTime();
  return ToHourMinSecString(now.Date() + days(1) - now);
}

std::string TimeHelper::GetTimeStringToNextWeek() {
  const DateTime now = NowTime();
  const int week = GetWeekOfYear(now);
  // Walks whole days until the week number changes, so the target is a midnight at least one
  // calendar day ahead.
  DateTime target = now.Date() + days(1);
  while (GetWeekOfYear(target) == week) target += days(1);
  return ToHourMinSecString(target - now);
}

// Gives the time elapsed since the first midnight of the week containing `inInfo`. The result is
// empty for years before 2000 and at exactly that midnight.
std::string TimeHelper::GetTimeStringToLastWeek(DateTime inInfo) {
  if (inInfo.Year() < 2000) return {};
  const int week = GetWeekOfYear(inInfo);
  DateTime start = inInfo.Date();
  while (GetWeekOfYear(start - days(1)) == week) start -= days(1);
  const Ticks span = inInfo - start;
  if (span <= Ticks::zero()) return {};
  return ToHourMinSecString(span);
}

std::string TimeHelper::GetTimeStringTo(DateTime theNextTime) {
  // Decided on the span rather than on a minus sign in the text, so that a
  // localized format holding a dash still shows.
  const Ticks span = theNextTime - NowTime();
  if (span < Ticks::zero()) return "00:00";
  return ToHourMinSecString(span);
}

bool TimeHelper::isAfternoon(DateTime inTime) { return inTime.Hour() >= 12; }

// The comparison is strict, so a time equal to now has not yet run out.
bool TimeHelper::isTimeOut(DateTime inTime) { return inTime < NowTime(); }
