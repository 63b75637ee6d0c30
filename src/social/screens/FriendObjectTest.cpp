/*
 * Checks the last-login text against a fixed clock and a small text table, so that each expected
 * string shows just the number and the unit chosen. Each case names an age; the test subtracts it
 * from the current time and compares the text.
 */
#include "social/screens/FriendObject.h"

#include "engine/runtime/WallClock.h"
#include "foundation/core/TextSource.h"
#include "foundation/core/TimeHelper.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <ostream>
#include <string>

namespace {

using namespace std::chrono_literals;

// The name becomes the test's suffix. A negative ago puts the login ahead of the clock.
struct Since {
  const char* name;
  DateTime::Ticks ago;
  const char* text;
};
// GoogleTest finds this by argument-dependent lookup and prints the name instead of the struct's
// bytes.
void PrintTo(const Since& c, std::ostream* os) { *os << c.name; }

class LastLogin : public ::testing::TestWithParam<Since> {
 protected:
  void SetUp() override {
    // The clock is read once by the test and again by the method. If it ran on in between, exactly
    // 365 days would become slightly more and read "1y".
    engine::WallClock::Set(engine::SysMillis(std::chrono::hours(24 * 20000)));
    TextSource::Install([](std::string_view key) -> std::string {
      static const std::map<std::string, std::string, std::less<>> texts = {
          {"UI_Friend_LastLogin", "Last:"}, {"UI_Time_YearAgo", "{0}y"}, {"UI_Time_DayAgo", "{0}d"},
          {"UI_Time_HourAgo", "{0}h"},      {"UI_Time_MinuteAgo", "{0}m"}};
      auto it = texts.find(key);
      // An unknown key comes back as itself, so a wrong key is visible in the failure.
      return it == texts.end() ? std::string(key) : it->second;
    });
  }
  // Both settings are global and would reach the tests that run later.
  void TearDown() override {
    TextSource::Reset();
    engine::WallClock::UseSystemClock();
  }
};

TEST_P(LastLogin, SaysHowLongAgoInTheLargestWholeUnit) {
  const DateTime then = TimeHelper::NowTime() - GetParam().ago;
  EXPECT_EQ(FriendObject::GetLastLoginString(then), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LastLogin,
    ::testing::Values(Since{"FourHundredDays", std::chrono::days(400), "Last: 1y"},
                      Since{"ExactlyAYear", std::chrono::days(365), "Last: 365d"},
                      Since{"ThreeDaysAndSomeHours", std::chrono::days(3) + 5h, "Last: 3d"},
                      Since{"TwentyFiveHours", 25h, "Last: 1d"},
                      Since{"FiveHours", 5h + 59min, "Last: 5h"},
                      Since{"FiftyNineMinutes", 59min, "Last: 59m"},
                      Since{"FortyTwoMinutes", 42min + 30s, "Last: 42m"},
                      Since{"HalfAMinute", 30s, "Last: 1m"},
                      Since{"AheadOfTheClock", -DateTime::Ticks(3h), "Last: 1m"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
