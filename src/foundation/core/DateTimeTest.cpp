/*
 * Pins DateTime at the places where its arithmetic can go wrong: the first and last dates of the
 * calendar, leap years, a day that ends in a new year, and instants on both sides of 1970.
 * Expected values are mostly built through the parts constructor, so the round trip from parts to
 * ticks and back in the first test underpins the others.
 */
#include "foundation/core/DateTime.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

TEST(DateTime, PartsSurviveTheTickCountAcrossTheCalendar) {
  struct Case {
    int y, mo, d, h, mi, s, ms;
  };
  const Case cases[] = {{1, 1, 1, 0, 0, 0, 0},        {1970, 1, 1, 0, 0, 0, 0},  {2000, 2, 29, 12, 30, 45, 500},
                        {2018, 3, 5, 7, 4, 9, 123},   {2100, 3, 1, 0, 0, 0, 0},  {9999, 12, 31, 23, 59, 59, 999}};
  for (const Case& c : cases) {
    DateTime t(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms);
    EXPECT_EQ(t.Year(), c.y);
    EXPECT_EQ(t.Month(), c.mo);
    EXPECT_EQ(t.Day(), c.d);
    EXPECT_EQ(t.Hour(), c.h);
    EXPECT_EQ(t.Minute(), c.mi);
    EXPECT_EQ(t.Second(), c.s);
    EXPECT_EQ(t.Millisecond(), c.ms);
  }
  EXPECT_EQ(DateTime(1970, 1, 1).ticks(), DateTime::kUnixEpochTicks);
  // The parts stop at milliseconds, and one millisecond is 10,000 ticks, so the last tick of year
  // 9999 lies 9,999 after the last value the parts can name.
  EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).ticks() + 9'999, DateTime::kMaxTicks);
}

TEST(DateTime, TryCreateRejectsDatesThatDoNotExist) {
  // 29 February and 31 April pass the plain range checks and are caught by the calendar check; the
  // other rows fail on range. 1900 divides by 100 but not by 400, so it has no leap day, while
  // 2000 has one.
  const int bad[][6] = {{2018, 2, 29, 0, 0, 0}, {1900, 2, 29, 0, 0, 0}, {2018, 4, 31, 0, 0, 0}, {2018, 13, 1, 0, 0, 0},
                        {2018, 0, 1, 0, 0, 0},  {0, 1, 1, 0, 0, 0},     {10000, 1, 1, 0, 0, 0}, {2018, 1, 1, 24, 0, 0},
                        {2018, 1, 1, 0, 60, 0}, {2018, 1, 1, 0, 0, 60}, {2018, 1, -1, 0, 0, 0}};
  for (const auto& b : bad) {
    EXPECT_FALSE(DateTime::TryCreate(b[0], b[1], b[2], b[3], b[4], b[5])) << b[0] << "-" << b[1] << "-" << b[2];
  }
  EXPECT_TRUE(DateTime::TryCreate(2000, 2, 29));
}

TEST(DateTime, CalendarQueriesAndArithmetic) {
  DateTime monday(2018, 3, 5, 7, 4, 9);
  EXPECT_EQ(monday.DayOfWeek(), std::chrono::Monday);
  EXPECT_EQ(DateTime(2020, 1, 1).DayOfWeek(), std::chrono::Wednesday);
  EXPECT_EQ(DateTime(2020, 12, 31).DayOfYear(), 366);
  EXPECT_EQ(monday.Date(), DateTime(2018, 3, 5));
  EXPECT_EQ(monday.TimeOfDay(), 7h + 4min + 9s);
  // One day to 1 March and four more to 5 March; the 07:04:09 on one side does not count, because
  // day numbers are whole days.
  EXPECT_EQ(monday.DayNumber() - DateTime(2018, 2, 28).DayNumber(), 5);
  EXPECT_EQ(DateTime(2018, 12, 31, 23, 0, 0) + 1h, DateTime(2019, 1, 1));
  EXPECT_EQ(DateTime(2018, 3, 1) - DateTime(2018, 2, 28, 12, 0, 0), DateTime::Ticks(12h));
  EXPECT_LT(DateTime(2018, 3, 1), DateTime(2018, 3, 1, 0, 0, 1));
  // The kind is a label, not part of the value.
  EXPECT_EQ(DateTime(2018, 3, 1).WithKind(DateTimeKind::Utc), DateTime(2018, 3, 1));
}

TEST(DateTime, ConvertsToAndFromTheWallClock) {
  std::chrono::sys_time<std::chrono::milliseconds> instant{1520233449123ms};
  DateTime t = DateTime::FromSysTime(instant);
  EXPECT_EQ(t, DateTime(2018, 3, 5, 7, 4, 9, 123));
  EXPECT_EQ(t.Kind(), DateTimeKind::Utc);
  EXPECT_EQ(t.ToSysTime(), instant);
  // A count before 1970 is negative, yet added to the epoch's ticks it still gives a valid date,
  // here the last millisecond of 1969.
  EXPECT_EQ(DateTime::FromSysTime(std::chrono::sys_time<std::chrono::milliseconds>{-1ms}),
            DateTime(1969, 12, 31, 23, 59, 59, 999));
}

}  // namespace
