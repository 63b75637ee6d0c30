/*
 * Checks the game clock, countdown texts, week numbering and Unix conversions against fixed dates.
 * Tests that depend on the present moment first set engine::WallClock through SetDeviceUtc or
 * SetGameTime, then call TimeHelper, which reads that clock; the others pass their dates in
 * directly. The offset, the text source and the wall clock are shared by the whole process, so the
 * fixture sets or restores them around each test.
 */
#include "foundation/core/TimeHelper.h"

#include "engine/runtime/WallClock.h"
#include "engine/testing/LogCapture.h"
#include "foundation/core/TextSource.h"

#include <boost/json/parse.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using std::chrono::days;
using std::chrono::hours;
using std::chrono::milliseconds;
using std::chrono::minutes;
using std::chrono::seconds;
using Ticks = DateTime::Ticks;

// The kind is Utc because GetTime takes such a value without going through the device's time zone.
DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
  return DateTime(y, mo, d, h, mi, s, ms, DateTimeKind::Utc);
}

// Countdown formats that show every number they are given.
class TimeHelperTest : public ::testing::Test {
 protected:
  // The offset is a static that ApplyLoginReply overwrites, so each test starts again from 8.
  void SetUp() override {
    TimeHelper::TimeZoneUtcOffset = TimeHelper::DefaultTimeZoneUtcOffset;
    TextSource::Install([](std::string_view key) -> std::string {
      // The two formats differ in their parts, so an expected text also shows which key was
      // chosen: one day reads "1d0h0m0s", one hour "1h0m0s".
      if (key == "UI_Time3") return "{0}d{1}h{2}m{3}s";
      if (key == "UI_Time4") return "{0}h{1}m{2}s";
      return std::string(key);
    });
  }
  void TearDown() override {
    TimeHelper::TimeZoneUtcOffset = TimeHelper::DefaultTimeZoneUtcOffset;
    TextSource::Reset();
    engine::WallClock::UseSystemClock();
  }
  static void SetDeviceUtc(DateTime utc) { engine::WallClock::Set(utc.ToSysTime()); }
  // Puts the game clock (at the default offset) at `game`.
  static void SetGameTime(DateTime game) { SetDeviceUtc(game - hours(8)); }
};

// 23:30 UTC plus 8 hours is 07:30 on the next date, so the start and end of day must come from the
// shifted date, not the UTC one. From 07:30 to midnight leaves 16h30m.
TEST_F(TimeHelperTest, GameClockIsDeviceUtcPlusEightHours) {
  SetDeviceUtc(At(2018, 3, 4, 23, 30));
  EXPECT_EQ(TimeHelper::NowTime(), At(2018, 3, 5, 7, 30));
  EXPECT_EQ(TimeHelper::NowTime0000(), At(2018, 3, 5));
  EXPECT_EQ(TimeHelper::NowTime2359(), At(2018, 3, 5, 23, 59, 59));
  EXPECT_EQ(TimeHelper::GetTimeStringToNextDay(), "16h30m0s");

  // The clock is read anew on each call, so an advance shows up at once.
  engine::WallClock::Advance(hours(1));
  EXPECT_EQ(TimeHelper::NowTime(), At(2018, 3, 5, 8, 30));
}

// Numbers and texts both count, with blanks around the text and one leading sign allowed. 1000000
// is an integer but more than a day from UTC, and 99999999999 does not fit 32 bits; both leave the
// 8.
TEST_F(TimeHelperTest, LoginReplyReplacesTheOffsetOnlyWithAnInteger) {
  struct Case {
    const char* reply;
    int offset;
  };
  const Case cases[] = {
      {R"({"UtcOffset": 9})", 9},       {R"({"UtcOffset": "9"})", 9},    {R"({"UtcOffset": " -3 "})", -3},
      {R"({"UtcOffset": "+5"})", 5},    {R"({"UtcOffset": 0})", 0},      {R"({"UtcOffset": "nine"})", 8},
      {R"({"UtcOffset": "9h"})", 8},    {R"({"UtcOffset": 9.5})", 8},    {R"({"UtcOffset": "+-5"})", 8},
      {R"({"UtcOffset": true})", 8},    {R"({"UtcOffset": null})", 8},   {R"({"UtcOffset": ""})", 8},
      {R"({"UtcOffset": 1000000})", 8}, {R"({"Utc": "1520000000"})", 8}, {R"({"UtcOffset": "99999999999"})", 8},
  };
  for (const Case& c : cases) {
    // Without this reset a refused reply would show the value of the case before it: "nine" would
    // leave 0 instead of 8.
    TimeHelper::TimeZoneUtcOffset = 8;
    TimeHelper::ApplyLoginReply(boost::json::parse(c.reply).as_object());
    EXPECT_EQ(TimeHelper::TimeZoneUtcOffset, c.offset) << c.reply;
  }
}

TEST_F(TimeHelperTest, NewOffsetMovesEveryLaterGameTime) {
  SetDeviceUtc(At(2018, 3, 4, 23, 30));
  TimeHelper::ApplyLoginReply(boost::json::parse(R"({"UtcOffset": 9})").as_object());
  EXPECT_EQ(TimeHelper::NowTime(), At(2018, 3, 5, 8, 30));
  EXPECT_EQ(TimeHelper::GetTimeStringToNextDay(), "15h30m0s");
  // A Utc midnight lands on 09:00, so the new offset also applies to times passed in, not just to
  // the present.
  EXPECT_EQ(TimeHelper::GetTime(At(2018, 3, 4)), At(2018, 3, 4, 9));
}

// Parts carry over and fractions of a second are dropped: 2 days and 25 hours read "3d1h", and 999
// ms read "00:00". Negative spans reach neither the day nor the hour limit, so just their minutes
// and seconds show, and -2 hours, whose minutes and seconds are both 0, reads "00:00".
TEST_F(TimeHelperTest, CountdownTextOfASpan) {
  struct Case {
    Ticks span;
    const char* text;
  };
  const Case cases[] = {
      {minutes(4) + seconds(9), "04:09"},
      {minutes(59) + seconds(59), "59:59"},
      {hours(1), "1h0m0s"},
      {hours(23) + minutes(59) + seconds(59) + milliseconds(999), "23h59m59s"},
      {days(1), "1d0h0m0s"},
      {days(2) + hours(25) + minutes(1) + seconds(1), "3d1h1m1s"},
      {Ticks::zero(), "00:00"},
      {milliseconds(999), "00:00"},
      {-(minutes(4) + seconds(9)), "-04:-09"},
      {-hours(2), "00:00"},
      {-days(3), "00:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(TimeHelper::ToHourMinSecString(c.span), c.text) << c.text;
}

TEST_F(TimeHelperTest, CountdownTextOfSeconds) {
  EXPECT_EQ(TimeHelper::ToHourMinSecString(249.0), "04:09");
  EXPECT_EQ(TimeHelper::ToHourMinSecString(3600.0), "1h0m0s");
  EXPECT_EQ(TimeHelper::ToHourMinSecString(86400.0 + 61), "1d0h1m1s");
  // 59.9996 becomes 60.000 at the nearest millisecond and so reads "01:00"; cutting off the
  // fraction would give "00:59".
  EXPECT_EQ(TimeHelper::ToHourMinSecString(59.9996), "01:00");
  EXPECT_EQ(TimeHelper::ToHourMinSecString(-125.0), "-02:-05");

  engine::testing::LogCapture log;
  EXPECT_EQ(TimeHelper::ToHourMinSecString(std::numeric_limits<double>::quiet_NaN()), "00:00");
  // An oversized value is held at 900,000,000,000 seconds, which is 10416666 days and 57600
  // seconds, or 16 hours. Both this and the NaN log an error, hence the count of 2.
  EXPECT_EQ(TimeHelper::ToHourMinSecString(1e300), "10416666d16h0m0s");
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "[TimeHelper]"), 2);
}

// With no text source installed the key itself serves as the format, and having no placeholders it
// comes out unchanged.
TEST_F(TimeHelperTest, WithoutLocalizedTextsTheKeysShow) {
  TextSource::Reset();
  EXPECT_EQ(TimeHelper::ToHourMinSecString(hours(2)), "UI_Time4");
}

// ToHourMinSecString alone would write "00:-01" and "-01:00" for the first two spans, so they show
// that a passed time is caught before formatting. Two days ago would read "00:00" either way.
TEST_F(TimeHelperTest, CountdownToAPassedTimeIsZero) {
  SetGameTime(At(2018, 3, 5, 10));
  const DateTime now = TimeHelper::NowTime();
  EXPECT_EQ(TimeHelper::GetTimeStringTo(now - seconds(1)), "00:00");
  EXPECT_EQ(TimeHelper::GetTimeStringTo(now - minutes(1)), "00:00");
  EXPECT_EQ(TimeHelper::GetTimeStringTo(now - days(2)), "00:00");
  EXPECT_EQ(TimeHelper::GetTimeStringTo(now + minutes(1)), "01:00");
  EXPECT_EQ(TimeHelper::GetTimeStringTo(now + days(1) + seconds(5)), "1d0h0m5s");
}

// A time counts as passed by its span, not by a dash found in the finished text; otherwise this
// format would turn two hours ahead into "00:00".
TEST_F(TimeHelperTest, PassedTimeIsZeroEvenWhenTheLocalizedFormatHasADash) {
  TextSource::Install([](std::string_view) { return std::string("{0}-{1}-{2}"); });
  SetGameTime(At(2018, 3, 5, 10));
  EXPECT_EQ(TimeHelper::GetTimeStringTo(TimeHelper::NowTime() + hours(2)), "2-0-0");
}

// From 10:20:30.500 to 11:00 is 39 minutes 29.5 seconds, and the half second is dropped. Exactly
// on the hour the full hour shows, unlike the PVP marks, where it is zero.
TEST_F(TimeHelperTest, NextHour) {
  SetGameTime(At(2018, 3, 5, 10, 20, 30, 500));
  EXPECT_EQ(TimeHelper::GetTimeStringToNextHour(), "39:29");
  SetGameTime(At(2018, 3, 5, 23, 0));
  EXPECT_EQ(TimeHelper::GetTimeStringToNextHour(), "1h0m0s");
}

// One second past the 12:00 mark the target is 18:00, and after 18:00 it is midnight of the next
// day.
TEST_F(TimeHelperTest, PvpEntryItemMarksEverySixHours) {
  struct Case {
    DateTime game;
    const char* text;
  };
  const Case cases[] = {
      {At(2018, 3, 5, 12, 0, 0), "00:00"},
      {At(2018, 3, 5, 12, 0, 1), "5h59m59s"},
      {At(2018, 3, 5, 0, 0, 0), "00:00"},
      {At(2018, 3, 5, 5, 30, 0), "30:00"},
      {At(2018, 3, 5, 23, 59, 59), "00:01"},
  };
  for (const Case& c : cases) {
    SetGameTime(c.game);
    EXPECT_EQ(TimeHelper::GetTimeStringToNextPVPEnterItemHour(), c.text) << c.text;
  }
}

// 11 March 2018 is day 70 of a year that began on a Monday, so it closes week 10. 1 January 2021
// is a Friday, which gives its week three days in 2021, one short of the four needed, so it keeps
// 53.
TEST_F(TimeHelperTest, WeekOfYearAroundNewYear) {
  struct Case {
    DateTime day;
    int week;
  };
  const Case cases[] = {
      {At(2018, 1, 1), 1},              // a Monday
      {At(2018, 3, 11, 23, 59, 59), 10},  // Sunday night
      {At(2018, 3, 12), 11},            // Monday 00:00
      {At(2019, 12, 30), 53},
      {At(2019, 12, 31, 23, 59, 59), 53},
      {At(2020, 1, 1), 1},  // a Wednesday: the week splits at new year
      {At(2020, 1, 5), 1},
      {At(2020, 1, 6), 2},
      {At(2020, 12, 28), 53},
      {At(2021, 1, 1), 53},  // a Friday: still last year's last week
      {At(2021, 1, 3), 53},
      {At(2021, 1, 4), 1},
      {At(2017, 1, 1), 52},  // a Sunday
      {At(2016, 1, 1), 53},
      {At(2024, 12, 30), 53},  // never week 1 of the next year
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TimeHelper::GetWeekOfYear(c.day), c.week) << TimeHelper::GetDayString(c.day);
  }
}

// The countdown must agree with GetWeekOfYear. 1 January 2020 is a Wednesday and starts week 1, so
// the countdown stops there; 1 January 2021 still belongs to week 53, so it runs on to Monday.
TEST_F(TimeHelperTest, NextWeekTargetsTheNextChangeOfWeekNumber) {
  struct Case {
    DateTime game;
    const char* text;
  };
  const Case cases[] = {
      {At(2018, 3, 11, 23, 0), "1h0m0s"},        // Sunday 23:00 to Monday
      {At(2018, 3, 12, 0, 0), "7d0h0m0s"},       // Monday 00:00 to the next Monday
      {At(2019, 12, 30, 10, 0), "1d14h0m0s"},    // to Wednesday 1 January 2020
      {At(2020, 12, 28, 10, 0), "6d14h0m0s"},    // to Monday 4 January 2021
  };
  for (const Case& c : cases) {
    SetGameTime(c.game);
    EXPECT_EQ(TimeHelper::GetTimeStringToNextWeek(), c.text) << c.text;
  }
}

TEST_F(TimeHelperTest, TimeSinceTheStartOfTheWeek) {
  EXPECT_EQ(TimeHelper::GetTimeStringToLastWeek(At(2018, 3, 12)), "");
  EXPECT_EQ(TimeHelper::GetTimeStringToLastWeek(At(2018, 3, 14, 12)), "2d12h0m0s");
  EXPECT_EQ(TimeHelper::GetTimeStringToLastWeek(At(2018, 3, 12, 0, 4, 9)), "04:09");
  // A Wednesday noon would otherwise give a text; it is empty because the year is before 2000.
  EXPECT_EQ(TimeHelper::GetTimeStringToLastWeek(At(1999, 12, 29, 12)), "");
  // Week 53 of 2020 runs on into January.
  EXPECT_EQ(TimeHelper::GetTimeStringToLastWeek(At(2021, 1, 2, 12)), "5d12h0m0s");
  // The week that splits at new year restarts on 1 January.
  EXPECT_EQ(TimeHelper::GetTimeStringToLastWeek(At(2020, 1, 1, 12)), "12h0m0s");
}

TEST_F(TimeHelperTest, DayNumbersAndDateTexts) {
  // Just 4 days and 2 hours pass between the two times, but five midnights do, and GetDays counts
  // calendar days.
  EXPECT_EQ(TimeHelper::GetDays(At(2018, 3, 5, 1)) - TimeHelper::GetDays(At(2018, 2, 28, 23)), 5);
  EXPECT_EQ(TimeHelper::GetDays(At(1, 1, 1, 23)), 0);
  EXPECT_EQ(TimeHelper::GetDayString(At(2018, 3, 5, 7, 30)), "2018/3/5");
  EXPECT_EQ(TimeHelper::GetDayString(At(2018, 11, 25)), "2018/11/25");
  EXPECT_EQ(TimeHelper::GetYearMonthString(At(2018, 3, 5)), "201803");
  // The year is padded to four digits, so the text keeps its six characters.
  EXPECT_EQ(TimeHelper::GetYearMonthString(At(987, 12, 5)), "098712");
  EXPECT_EQ(TimeHelper::GetMin(At(2018, 3, 5, 7, 42, 59)), 42);
  EXPECT_EQ(TimeHelper::FormatTo0000(At(2018, 3, 5, 7, 30)), At(2018, 3, 5));
  EXPECT_EQ(TimeHelper::FormatTo2359(At(2018, 3, 5, 7, 30)), At(2018, 3, 5, 23, 59, 59));
  EXPECT_FALSE(TimeHelper::isAfternoon(At(2018, 3, 5, 11, 59, 59)));
  EXPECT_TRUE(TimeHelper::isAfternoon(At(2018, 3, 5, 12)));
}

// December must roll over into January of the following year.
TEST_F(TimeHelperTest, NextMonthFollowsTheGameClock) {
  SetGameTime(At(2018, 12, 15, 9));
  EXPECT_EQ(TimeHelper::NextMonthFirstDay(), At(2019, 1, 1));
  // Still February in UTC, already March on the game clock.
  SetDeviceUtc(At(2018, 2, 28, 20));
  EXPECT_EQ(TimeHelper::NextMonthFirstDay(), At(2018, 4, 1));
}

// The comparison is strict: a time equal to now has not run out yet.
TEST_F(TimeHelperTest, TimedOutMeansBeforeNow) {
  SetGameTime(At(2018, 3, 5, 10));
  EXPECT_TRUE(TimeHelper::isTimeOut(At(2018, 3, 5, 9, 59, 59)));
  EXPECT_FALSE(TimeHelper::isTimeOut(At(2018, 3, 5, 10)));
  EXPECT_FALSE(TimeHelper::isTimeOut(At(2018, 3, 5, 10, 0, 1)));
}

// With the device at UTC+2, local 10:00 is 08:00 UTC and 16:00 game time. A time of unspecified
// kind is treated as local.
TEST_F(TimeHelperTest, GetTimeConvertsLocalTimesThroughTheDeviceZone) {
  engine::WallClock::SetLocalOffset(hours(2));
  EXPECT_EQ(TimeHelper::GetTime(At(2018, 3, 5, 10)), At(2018, 3, 5, 18));
  EXPECT_EQ(TimeHelper::GetTime(DateTime(2018, 3, 5, 10, 0, 0, 0, DateTimeKind::Local)), At(2018, 3, 5, 16));
  EXPECT_EQ(TimeHelper::GetTime(DateTime(2018, 3, 5, 10)), At(2018, 3, 5, 16));
}

TEST_F(TimeHelperTest, UnixTimestamps) {
  EXPECT_EQ(TimeHelper::ConvertToUnixTimestamp(At(1970, 1, 1, 0, 0, 1, 900)), 1);
  // Half a second before 1970 gives -1, since the result is rounded down; cutting toward zero
  // would give 0.
  EXPECT_EQ(TimeHelper::ConvertToUnixTimestamp(At(1969, 12, 31, 23, 59, 59, 500)), -1);
  EXPECT_EQ(TimeHelper::ConvertToUnixTimestamp(DateTime(2018, 3, 5)), 1520208000);
  EXPECT_EQ(TimeHelper::ConvertFromUnixTimestamp(86400), At(1970, 1, 2));
  EXPECT_EQ(TimeHelper::ConvertFromUnixTimestamp(1520208000.25), At(2018, 3, 5, 0, 0, 0, 250));
  EXPECT_EQ(TimeHelper::ConvertFromUnixTimestamp(-1.0), At(1969, 12, 31, 23, 59, 59));
  // Kind is checked on its own because DateTime values compare as plain clock values.
  EXPECT_EQ(TimeHelper::ConvertFromUnixTimestamp(86400).Kind(), DateTimeKind::Utc);

  engine::testing::LogCapture log;
  EXPECT_EQ(TimeHelper::ConvertFromUnixTimestamp(std::nan("")), DateTime::UnixEpoch());
  EXPECT_EQ(TimeHelper::ConvertFromUnixTimestamp(1e300), DateTime::UnixEpoch());
  // A trillion seconds is over 31,000 years, so this falls before year 1 and is refused although
  // the number is finite.
  EXPECT_EQ(TimeHelper::ConvertFromUnixTimestamp(-1e12), DateTime::UnixEpoch());
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "[TimeHelper]"), 3);
}

TEST_F(TimeHelperTest, HoursSinceTheYear2000) {
  EXPECT_EQ(TimeHelper::GetHourFromStartDate(DateTime(2000, 1, 1)), 0);
  EXPECT_EQ(TimeHelper::GetHourFromStartDate(DateTime(2000, 1, 1, 1, 59, 59)), 1);
  EXPECT_EQ(TimeHelper::GetHourFromStartDate(DateTime(2000, 1, 2, 0, 0, 0)), 24);
  // Half an hour before the start counts as hour -1, so hour 0 covers just the 60 minutes after
  // it.
  EXPECT_EQ(TimeHelper::GetHourFromStartDate(DateTime(1999, 12, 31, 23, 30)), -1);
}

}  // namespace
