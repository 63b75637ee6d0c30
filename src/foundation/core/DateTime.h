#pragma once

#include <cassert>
#include <chrono>
#include <cstdint>
#include <optional>

// Which clock a DateTime's fields were read off. Server dates sent as
// milliseconds since 1970 are Utc; dates read from text carry no zone and are
// Unspecified, taken as written.
enum class DateTimeKind { Unspecified, Utc, Local };

// A date and time of day in the proleptic Gregorian calendar, years 1 to 9999,
// with 100 ns resolution, counted from 0001-01-01 00:00:00 (the default
// value). A plain value: comparison and subtraction look at the clock fields
// only, never at the kind, and nothing converts between zones on its own.
//
// Durations are std::chrono durations, so `t + std::chrono::days(1)` and
// `(a - b) / std::chrono::hours(1)` read as expected. Arithmetic that leaves
// the calendar's range is a caller error (asserted).
class DateTime {
 public:
  using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

  static constexpr std::int64_t kTicksPerMillisecond = 10'000;
  static constexpr std::int64_t kTicksPerSecond = 10'000'000;
  static constexpr std::int64_t kTicksPerDay = 864'000'000'000;
  // 9999-12-31 23:59:59.9999999
  static constexpr std::int64_t kMaxTicks = 3'652'059 * kTicksPerDay - 1;
  // 1970-01-01 00:00:00
  static constexpr std::int64_t kUnixEpochTicks = 719'162 * kTicksPerDay;

  constexpr DateTime() = default;
  constexpr explicit DateTime(Ticks ticks, DateTimeKind kind = DateTimeKind::Unspecified)
      : ticks_(ticks.count()), kind_(kind) {
    assert(IsValidTicks(ticks_));
  }
  // The parts must name a real date and time (asserted); outside input goes
  // through TryCreate.
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
           DateTimeKind kind = DateTimeKind::Unspecified) {
    std::optional<DateTime> made = TryCreate(year, month, day, hour, minute, second, millisecond, kind);
    assert(made.has_value());
    if (made) *this = *made;
  }

  static std::optional<DateTime> TryCreate(int year, int month, int day, int hour = 0, int minute = 0,
                                           int second = 0, int millisecond = 0,
                                           DateTimeKind kind = DateTimeKind::Unspecified) {
    using namespace std::chrono;
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
        second > 59 || millisecond < 0 || millisecond > 999) {
      return std::nullopt;
    }
    year_month_day ymd{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                       std::chrono::day(static_cast<unsigned>(day))};
    if (!ymd.ok()) return std::nullopt;
    std::int64_t days = (sys_days(ymd) - FirstDay()).count();
    std::int64_t ticks = days * kTicksPerDay + ((hour * 60LL + minute) * 60LL + second) * kTicksPerSecond +
                         millisecond * kTicksPerMillisecond;
    return DateTime(Ticks(ticks), kind);
  }

  static constexpr bool IsValidTicks(std::int64_t ticks) { return ticks >= 0 && ticks <= kMaxTicks; }

  static constexpr DateTime MinValue() { return DateTime(); }
  static constexpr DateTime MaxValue() { return DateTime(Ticks(kMaxTicks)); }
  static constexpr DateTime UnixEpoch() { return DateTime(Ticks(kUnixEpochTicks), DateTimeKind::Utc); }

  // The wall clock's instant as a Utc date.
  static DateTime FromSysTime(std::chrono::sys_time<std::chrono::milliseconds> utc) {
    return UnixEpoch() + std::chrono::duration_cast<Ticks>(utc.time_since_epoch());
  }
  // The clock fields taken as UTC, whatever the kind; truncated to milliseconds.
  std::chrono::sys_time<std::chrono::milliseconds> ToSysTime() const {
    return std::chrono::sys_time<std::chrono::milliseconds>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Ticks(ticks_ - kUnixEpochTicks)));
  }

  constexpr std::int64_t ticks() const { return ticks_; }
  constexpr DateTimeKind Kind() const { return kind_; }
  constexpr DateTime WithKind(DateTimeKind kind) const { return DateTime(Ticks(ticks_), kind); }

  int Year() const { return static_cast<int>(Ymd().year()); }
  int Month() const { return static_cast<int>(static_cast<unsigned>(Ymd().month())); }
  int Day() const { return static_cast<int>(static_cast<unsigned>(Ymd().day())); }
  constexpr int Hour() const { return static_cast<int>(ticks_ % kTicksPerDay / (3600 * kTicksPerSecond)); }
  constexpr int Minute() const { return static_cast<int>(ticks_ % (3600 * kTicksPerSecond) / (60 * kTicksPerSecond)); }
  constexpr int Second() const { return static_cast<int>(ticks_ % (60 * kTicksPerSecond) / kTicksPerSecond); }
  constexpr int Millisecond() const { return static_cast<int>(ticks_ % kTicksPerSecond / kTicksPerMillisecond); }
  std::chrono::weekday DayOfWeek() const { return std::chrono::weekday(SysDays()); }
  // 1 for 1 January.
  int DayOfYear() const {
    using namespace std::chrono;
    sys_days jan1{Ymd().year() / January / 1};
    return static_cast<int>((SysDays() - jan1).count()) + 1;
  }
  // Whole days since 0001-01-01.
  constexpr std::int64_t DayNumber() const { return ticks_ / kTicksPerDay; }

  // Midnight of the same day, same kind.
  constexpr DateTime Date() const { return DateTime(Ticks(ticks_ - ticks_ % kTicksPerDay), kind_); }
  constexpr Ticks TimeOfDay() const { return Ticks(ticks_ % kTicksPerDay); }

  friend constexpr DateTime operator+(DateTime t, Ticks d) { return DateTime(Ticks(t.ticks_ + d.count()), t.kind_); }
  friend constexpr DateTime operator-(DateTime t, Ticks d) { return DateTime(Ticks(t.ticks_ - d.count()), t.kind_); }
  friend constexpr Ticks operator-(DateTime a, DateTime b) { return Ticks(a.ticks_ - b.ticks_); }
  DateTime& operator+=(Ticks d) { return *this = *this + d; }
  DateTime& operator-=(Ticks d) { return *this = *this - d; }

  friend constexpr bool operator==(DateTime a, DateTime b) { return a.ticks_ == b.ticks_; }
  friend constexpr auto operator<=>(DateTime a, DateTime b) { return a.ticks_ <=> b.ticks_; }

 private:
  static constexpr std::chrono::sys_days FirstDay() {
    return std::chrono::sys_days(std::chrono::days(-kUnixEpochTicks / kTicksPerDay));
  }
  std::chrono::sys_days SysDays() const { return FirstDay() + std::chrono::days(DayNumber()); }
  std::chrono::year_month_day Ymd() const { return std::chrono::year_month_day(SysDays()); }

  std::int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};
