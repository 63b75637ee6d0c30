/*
 * Checks the item ids of chat lines, the announcement schedule and the ban table. The schedule is
 * a list of cases run through one parameterised test, all against the same March 2024 dates. The
 * ban test loads small CSV texts into the static table, which its fixture clears afterwards.
 */
#include "social/model/ChatBlockSettingStaticData.h"
#include "social/model/ChatData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

ChatData Line(std::string inSender, std::string inContent) {
  ChatData line;
  // The optional starts empty and needs a value before its fields can be set.
  line.ChatMsg.emplace();
  line.ChatMsg->SenderAccountID = std::move(inSender);
  line.ChatMsg->Content = std::move(inContent);
  return line;
}

TEST(ChatData, AnItemNoticeListsTheItemsFromItsThirdArgumentOn) {
  EXPECT_THAT(Line("GetItem Msg", "Ann-store7-3001-5001").GetItemIDs(), ElementsAre("3001", "5001"));
  EXPECT_THAT(Line("GetItem Msg", "Ann-store7").GetItemIDs(), IsEmpty());
  EXPECT_THAT(Line("System Msg", "Ann-store7-3001").GetItemIDs(), IsEmpty()) << "another sender";
  EXPECT_THAT(ChatData{}.GetItemIDs(), IsEmpty()) << "no line";
}

// One case: the moment, the window texts, the loop and the expected answer, where nullopt means an
// unreadable window and is not equal to false.
struct Schedule {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits or
  // underscores.
  const char* name;
  DateTime now;
  const char* start;
  const char* end;
  int loopDay;
  std::optional<bool> due;
};
// GoogleTest finds this overload by the argument's type and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const Schedule& c, std::ostream* os) { *os << c.name; }

class MarqueeSchedule : public ::testing::TestWithParam<Schedule> {};

// An announcement from 2024-03-01 to 2024-03-31 23:59.
TEST_P(MarqueeSchedule, ShowsWithinItsDaysLoopAndDailyWindow) {
  MarqueeData announcement;
  announcement.StartDay = DateTime(2024, 3, 1);
  announcement.EndDay = DateTime(2024, 3, 31, 23, 59);
  announcement.StartTime = GetParam().start;
  announcement.EndTime = GetParam().end;
  announcement.LoopDay = GetParam().loopDay;
  EXPECT_EQ(announcement.IsDue(GetParam().now), GetParam().due);
}

// The loop cases count from 1 March: 4 March is 3 days on and 7 March is 6, both multiples of 3,
// while 5 March is 4 days on. The last case is also outside its days, so it pins that a bad window
// is reported ahead of the date check.
INSTANTIATE_TEST_SUITE_P(
    Cases, MarqueeSchedule,
    ::testing::Values(Schedule{"OpeningMinute", DateTime(2024, 3, 5, 9, 30, 59), "9:30", "18:00", 0, true},
                      Schedule{"ClosingMinute", DateTime(2024, 3, 5, 18, 0, 59), "9:30", "18:00", 0, true},
                      Schedule{"MinuteBefore", DateTime(2024, 3, 5, 9, 29), "9:30", "18:00", 0, false},
                      Schedule{"MinuteAfter", DateTime(2024, 3, 5, 18, 1), "9:30", "18:00", 0, false},
                      Schedule{"LoopFirstDay", DateTime(2024, 3, 1, 12), "0:00", "23:59", 3, true},
                      Schedule{"LoopThreeDaysOn", DateTime(2024, 3, 4, 12), "0:00", "23:59", 3, true},
                      Schedule{"LoopSixDaysOn", DateTime(2024, 3, 7, 0, 5), "0:00", "23:59", 3, true},
                      Schedule{"LoopDayBetween", DateTime(2024, 3, 5, 12), "0:00", "23:59", 3, false},
                      Schedule{"BeforeItsDays", DateTime(2024, 2, 29, 12), "0:00", "23:59", 0, false},
                      Schedule{"AfterItsDays", DateTime(2024, 4, 1, 12), "0:00", "23:59", 0, false},
                      Schedule{"AcrossMidnight", DateTime(2024, 3, 5, 23, 30), "22:00", "2:00", 0, false},
                      Schedule{"NoWindow", DateTime(2024, 3, 5, 12), "", "", 0, std::nullopt},
                      Schedule{"NotAnHour", DateTime(2024, 3, 5, 12), "9h30", "18:00", 0, std::nullopt},
                      Schedule{"ThreeParts", DateTime(2024, 3, 5, 12), "9:30", "18:00:00", 0, std::nullopt},
                      Schedule{"BadWindowOutOfItsDays", DateTime(2024, 5, 5, 12), "9:", "18:00", 0, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

class ChatBlockSetting : public ::testing::Test {
 protected:
  // The rows are static and would otherwise reach the next test.
  void TearDown() override { ChatBlockSettingStaticData::ClearStaticData(); }
};

TEST_F(ChatBlockSetting, TheBanIsThatOfTheHighestThresholdReached) {
  ASSERT_TRUE(ChatBlockSettingStaticData::InitStaticData("Reports,Minute\n3,10\n5,60\n", true));
  EXPECT_EQ(ChatBlockSettingStaticData::GetBanMinute(2), 0);
  EXPECT_EQ(ChatBlockSettingStaticData::GetBanMinute(4), 10);
  EXPECT_EQ(ChatBlockSettingStaticData::GetBanMinute(9), 60);
  EXPECT_EQ(ChatBlockSettingStaticData::GetMinBanReports(), 3);
  // With false, a loaded table stays as it is: the call still succeeds, but the row (8, 5) is not
  // taken.
  ASSERT_TRUE(ChatBlockSettingStaticData::InitStaticData("Reports,Minute\n8,5\n", false));
  EXPECT_EQ(ChatBlockSettingStaticData::GetMinBanReports(), 3) << "loaded already, not forced";

  // A header alone is a valid table without rows, and forcing the load drops the old ones.
  ASSERT_TRUE(ChatBlockSettingStaticData::InitStaticData("Reports,Minute\n", true));
  EXPECT_EQ(ChatBlockSettingStaticData::GetMinBanReports(), 9999999);
  EXPECT_EQ(ChatBlockSettingStaticData::GetBanMinute(100), 0);
}

}  // namespace
