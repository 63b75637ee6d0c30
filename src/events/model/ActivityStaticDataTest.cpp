/*
 * Checks the activity rows, the rotations and the container's lists on small tables written into
 * each test, under a clock pinned to game time. SetUp starts from empty tables at Monday noon; a
 * test then loads its rows with Load, moves the clock with At and reads rows back with Row. The
 * tables, the single-row copies, the clock and the text source are process-wide state, so the
 * fixture resets them and the tests have to run on it.
 */
#include "events/model/ActivityStaticData.h"

#include "engine/runtime/WallClock.h"
#include "engine/testing/LogCapture.h"
#include "events/model/ActivityGroupSetting.h"
#include "foundation/core/JsonSerializer.h"
#include "foundation/core/TextSource.h"
#include "foundation/core/TimeHelper.h"
#include "startup/model/AccountData.h"
#include "tables/catalogue/SceneStaticData.h"

#include <boost/json.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace {

using std::chrono::hours;
using std::chrono::minutes;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Cells are matched by position, so each row string needs twelve commas to reach Name; one too few
// puts the values after it under the wrong columns.
constexpr const char* kColumns =
    "ID,Weeks,Group,Type,Count,VERSION_SWITCH,OpenTime,EndTime,StoreEndTime,CanPVE,InPanelList,ResetCosts,Name\n";

// 2024-01-01 was a Monday.
DateTime Monday(int hour = 12, int minute = 0) { return DateTime(2024, 1, 1, hour, minute); }

std::vector<std::string> IDs(const std::vector<const ActivityStaticData*>& inRows) {
  std::vector<std::string> ids;
  for (const ActivityStaticData* row : inRows) ids.push_back(row->ID);
  return ids;
}

class ActivityStaticDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ActivityStaticData::ResetForTests();
    SceneStaticData::ResetForTests();
    // The offset is put back before At runs, because At subtracts it.
    TimeHelper::TimeZoneUtcOffset = TimeHelper::DefaultTimeZoneUtcOffset;
    At(Monday());
  }
  void TearDown() override {
    ActivityStaticData::ResetForTests();
    SceneStaticData::ResetForTests();
    TextSource::Reset();
    engine::WallClock::UseSystemClock();
  }

  // The game clock at that wall time.
  static void At(DateTime inGameTime) {
    // WallClock takes system time while the argument is game time, so the offset is taken off:
    // with an offset of 8, noon would be set as 04:00.
    engine::WallClock::Set((inGameTime - hours(TimeHelper::TimeZoneUtcOffset)).ToSysTime());
  }
  static void Load(const std::string& inRows) {
    // An ASSERT in a helper ends only the helper, so after a failed load the test body still goes
    // on.
    ASSERT_TRUE(ActivityStaticData::InitStaticData(std::string(kColumns) + inRows, true));
  }
  static const ActivityStaticData& Row(const char* inID) { return *ActivityStaticData::GetStaticData(inID); }
};

TEST_F(ActivityStaticDataTest, OpenHoursAreWholeHoursAndTheNextOpeningAndClosingStepByHour) {
  // Never keeps 25, which no hour equals, and loses the x. Always lists all 24 hours, so the
  // search for a closed one runs through every step without a hit.
  Load(
      "A,,2,NetPVE,,,12-20,,,,,,\nB,,2,NetPVE,,,,,,,,,\nNever,,2,NetPVE,,,25-x,,,,,,\n"
      "Always,,2,NetPVE,,,0-1-2-3-4-5-6-7-8-9-10-11-12-13-14-15-16-17-18-19-20-21-22-23,,,,,,\n");
  const ActivityStaticData& row = Row("A");
  EXPECT_EQ(row.OpenTimeSet(), (std::set<int32_t>{12, 20}));
  EXPECT_TRUE(row.CheckOpenTime(Monday(20, 59)));
  EXPECT_FALSE(row.CheckOpenTime(Monday(13, 0))) << "12-20 is two hours, not a range";
  EXPECT_TRUE(Row("B").CheckOpenTime(Monday(3, 0))) << "no hours: open all day";

  At(Monday(20, 30));
  EXPECT_EQ(row.GetNextCantPlayTime(), Monday(21, 0));
  // From 21:10 the search starts at 22:00 and reaches 12:00 after 14 more steps, on the next day.
  At(Monday(21, 10));
  EXPECT_EQ(row.GetNextTime(), DateTime(2024, 1, 2, 12, 0));
  At(Monday(23, 40));
  EXPECT_EQ(Row("B").GetNextCantPlayTime(), std::nullopt) << "every hour is open";
  EXPECT_EQ(row.GetNextCantPlayTime(), DateTime(2024, 1, 2, 0, 0)) << "the search starts at the next midnight";
  EXPECT_EQ(Row("Never").GetNextTime(), std::nullopt) << "no hour of the day opens it";
  EXPECT_EQ(Row("Always").GetNextCantPlayTime(), std::nullopt);
}

TEST_F(ActivityStaticDataTest, AnAccountsGuildBossListIsCutToTheGuildsCurrentBoss) {
  // H is the control: its stages have the same shape but its type is another, so its list must
  // stay whole once boss data is set.
  Load("G,,2,Gboss,,,,,,,,,\nH,,2,Holiday,,,,,,,,,\n");
  ASSERT_TRUE(SceneStaticData::InitStaticData(
      "ID,Activity,MinLevel,MaxLevel,VERSION_SWITCH\n71,G,1,1,\n72,G,2,2,\n81,H,1,1,\n82,H,2,2,\n", true));
  const auto ids = [](const std::vector<SceneStaticData*>& inStages) {
    std::vector<std::string> out;
    for (const SceneStaticData* stage : inStages) out.push_back(stage->ID);
    return out;
  };
  AccountData account;
  EXPECT_THAT(ids(Row("G").GetActivityScenes(account)), ElementsAre("71", "72")) << "no boss data yet";
  Guild::GuildBoss::GuildBossInfo boss;
  boss.Scene = "72";
  account.GuildBossContainer.Data.emplace(boss);
  EXPECT_THAT(ids(Row("G").GetActivityScenes(account)), ElementsAre("72"));
  EXPECT_THAT(ids(Row("G").GetActivityScenes(account.VersionControlInfo)), ElementsAre("71", "72"))
      << "the switch record's form lists them all";
  EXPECT_THAT(ids(Row("H").GetActivityScenes(account)), ElementsAre("81", "82")) << "only a guild boss is cut";
}

TEST_F(ActivityStaticDataTest, WeekdaysCountsAndCostsParseAsTheTableWritesThem) {
  Load("W,1-3-5,2,Element,0,,,,,,,50-x-100,\nSun,0,2,Element,-1,,,,,,,,\nEvery,,2,Element,3,,,,,,,,\n");
  std::vector<bool> open;
  for (int day = 0; day < 7; ++day) {
    At(Monday() + std::chrono::days(day));
    open.push_back(Row("W").IsInTime());
  }
  EXPECT_THAT(open, ElementsAre(true, false, true, false, true, false, false)) << "Monday to Sunday";
  EXPECT_EQ(Row("W").Count, 1) << "a cell of 0 keeps the default";
  EXPECT_EQ(Row("W").ResetGoldCosts(), (std::vector<int32_t>{50, 100}));
  EXPECT_TRUE(Row("Sun").GetDayOfWeeks().empty()) << "a cell of 0 is skipped: every day";
  EXPECT_TRUE(Row("Sun").IsUnLimitCount());
  EXPECT_FALSE(Row("Every").IsUnLimitCount());
}

TEST_F(ActivityStaticDataTest, TheLoginMergeChangesCountWeeksAndDatesOfKnownRows) {
  Load("H,1-3,99,Holiday,2,,12,2030/1/1 0:0:0,2030/1/2,,,,\nPvp,,51,1V1PVP,5,,,,,,,,\n");
  // The raw pointer is taken before the merge and read after it, so the check on it also needs the
  // merge to edit the copy in place rather than replace it.
  const ActivityStaticData* duel = ActivityStaticData::PVP1V1ActivityStaticData.get();
  ASSERT_NE(duel, nullptr);
  // Fills the kept set before the merge; without this call the later check would parse the hours
  // for the first time and prove nothing about keeping them.
  Row("H").OpenTimeSet();
  // Reading the rows from JSON lets members be truly absent. H lacks StoreEndTime and Pvp lacks
  // Count, so they arrive with the defaults of a new row, an empty text and 1.
  const auto list = JsonSerializer::s_JsonSerializer.Deserialize<ActivityStaticDataList>(
      boost::json::parse(
          R"({"Datas":[{"ID":"H","Count":4,"Weeks":"","EndTime":""},{"ID":"Pvp","Weeks":"2"},{"ID":"none","Count":9}]})")
          .as_object());
  ASSERT_TRUE(list);
  engine::testing::LogCapture log;
  ActivityStaticData::MergeServerActivity(*list);
  EXPECT_EQ(Row("H").Count, 4);
  EXPECT_EQ(Row("H").Weeks, "1-3") << "an empty server Weeks keeps the table's";
  EXPECT_EQ(Row("H").EndTime, "") << "an empty server EndTime clears the end";
  EXPECT_EQ(Row("H").StoreEndTime, "");
  EXPECT_EQ(Row("H").OpenTimeSet(), std::set<int32_t>{12}) << "the open hours are not rebuilt";
  EXPECT_EQ(Row("Pvp").Count, 1) << "a count the server leaves out is the new row's default";
  EXPECT_EQ(Row("Pvp").Weeks, "2");
  EXPECT_EQ(duel->Weeks, "2") << "the single-row mode sees the merge";
  EXPECT_EQ(log.Count("[ActivityStaticData] MergeServerActivity: 3 server rows, 2 merged"), 1);
}

TEST_F(ActivityStaticDataTest, TypesCompareWholeTextsAndTheSingleRowModesOutliveAReload) {
  Load("A1,,51, AIPVP,,,,,,,,,\nK1,,51,NetPVP,,,,,,,,,\nK2,,51,NetPVP,,,,,,,,,\n");
  EXPECT_THAT(IDs(ActivityStaticData::GetStaticDatasByType("AIPVP")), IsEmpty());
  EXPECT_THAT(IDs(ActivityStaticData::GetStaticDatasByType(ActivityStaticData::AIPVPType)), ElementsAre("A1"));
  ASSERT_NE(ActivityStaticData::PVPActivityStaticData, nullptr);
  EXPECT_EQ(ActivityStaticData::PVPActivityStaticData->ID, "K2") << "the last row of the type";
  EXPECT_EQ(ActivityStaticData::AbyssActivityStaticData, nullptr);

  // The reload drops K2 from the table, so from here on only the copy made by the first load is
  // left.
  Load("X,,2,Element,,,,,,,,,\n");
  ASSERT_NE(ActivityStaticData::PVPActivityStaticData, nullptr) << "a reload without the type keeps its row";
  EXPECT_EQ(ActivityStaticData::PVPActivityStaticData->ID, "K2");
}

TEST_F(ActivityStaticDataTest, SwitchesGroupsAndNamesFollowTheTable) {
  TextSource::Install([](std::string_view key) { return key == "N" ? std::string("Trial") : std::string(key); });
  // S1 hangs on switch 7, while S2 and O have none and so pass under both switch texts. S1 and S2
  // share group and name, which yields the "-All" entry; O stays out through its group.
  Load("S1,,2,Element,,7,,,,,,,N\nS2,,2,Element,,,,,,,,,N\nO,,99,Element,,,,,,,,,N\n");
  // Switch 7 on: bit 7 of the first byte.
  const std::string on7 = "gA==";
  EXPECT_THAT(IDs(ActivityStaticData::GetStaticDatasByType("Element", on7)), ElementsAre("S1", "S2", "O"));
  EXPECT_THAT(IDs(ActivityStaticData::GetStaticDatasByType("Element", "AA==")), ElementsAre("S2", "O"));
  EXPECT_THAT(ActivityStaticData::GetAllActivityName(), ElementsAre("2-Trial", "2-Trial-All"));
  EXPECT_THAT(ActivityStaticData::GetAllIDByGroup("99"), IsEmpty());
  EXPECT_THAT(ActivityStaticData::GetAllIDInGroup("99"), ElementsAre("O"));
  EXPECT_THAT(ActivityStaticData::GetActivityByGroup("2"), ElementsAre("S1-Trial", "S2-Trial"));
  EXPECT_EQ(ActivityStaticData::GetActivityNameByID("3", "S1"), "") << "another group";
}

TEST_F(ActivityStaticDataTest, EndDatesReadTheirFormsAndAnEndedEventHasNoStages) {
  Load(
      "E,,2,Holiday,,,,2024/1/1 11:00:00,2024-01-01 13:30,,,,\nOpen,,2,Holiday,,,,,bad date,,,,\n"
      "Late,,2,Holiday,,,,2024-01-03T08:15:00,2024/1/1,,,,\n");
  // The stages are listed out of order, and 8 and 10 share both levels, so only the comparison of
  // their IDs can part them.
  ASSERT_TRUE(SceneStaticData::InitStaticData(
      "ID,Activity,MinLevel,MaxLevel,VERSION_SWITCH\n9,Open,5,9,\n8,Open,5,7,\n7,Open,2,3,\n6,E,1,1,\n10,Open,5,7,\n",
      true));
  EXPECT_EQ(Row("E").EndDate(), Monday(11, 0));
  EXPECT_EQ(Row("E").StoreEndDate(), Monday(13, 30));
  EXPECT_EQ(Row("Late").EndDate(), DateTime(2024, 1, 3, 8, 15));
  EXPECT_FALSE(Row("E").IsTimeOut()) << "the shop runs until 13:30";
  EXPECT_TRUE(Row("Late").IsTimeOut()) << "a shop that ended at midnight";
  EXPECT_FALSE(Row("Open").IsTimeOut()) << "an end that does not parse is no end";
  EXPECT_TRUE(Row("E").GetActivityScenes("").empty()) << "ended at 11:00";
  std::vector<std::string> stages;
  for (const SceneStaticData* stage : Row("Open").GetActivityScenes("")) stages.push_back(stage->ID);
  EXPECT_THAT(stages, ElementsAre("7", "10", "8", "9")) << "MinLevel, MaxLevel, then the ID as text";

  const SceneStaticData* first = SceneStaticData::GetStaticData("7");
  EXPECT_EQ(ActivityStaticData::GetPreLevelGBossScene(*first, ""), nullptr);
  // Equal MinLevels stay in table order here, giving 7, 9, 8, 10, so the stage before 9 is 7; in
  // the sorted list above it would be 8.
  EXPECT_EQ(ActivityStaticData::GetPreLevelGBossScene(*SceneStaticData::GetStaticData("9"), ""), first)
      << "by MinLevel alone, in table order";
  EXPECT_EQ(ActivityStaticData::GetGBossScene(*first, ""), first);

  TextSource::Install(
      [](std::string_view key) { return key == "UI_Time2" ? std::string("{0}d {1}h {2}m") : std::string(key); });
  EXPECT_EQ(Row("Late").LeftTime(), "1d 20h 15m");
}

TEST_F(ActivityStaticDataTest, TheAccountMayPlayWhileAttemptsAreLeftOnAnOpenDay) {
  Load("T,1,2,Element,2,,,,,,,,\nCoop,1,52,NetPVE,1,,,,,1,,,\nU,,2,Element,-1,,,,,,,,\n");
  AccountData account;
  EXPECT_TRUE(Row("T").CheckActivityData(account)) << "no record: the weekday alone";
  // Count is the number of attempts used: T stands at its limit of 2, Coop is past its limit of 1,
  // and U has 50 with no limit.
  account.ActivityDatas = {ActivityData{.Activity = "T", .Count = 2}, ActivityData{.Activity = "Coop", .Count = 5},
                           ActivityData{.Activity = "U", .Count = 50}};
  EXPECT_FALSE(Row("T").CheckActivityData(account));
  EXPECT_TRUE(Row("Coop").CheckActivityData(account)) << "co-op stages play any time";
  EXPECT_TRUE(Row("U").CheckActivityData(account)) << "unlimited";
  // From here T has one attempt left, so the refusal on Tuesday below can come only from the
  // weekday.
  account.ActivityDatas[0].Count = 1;
  EXPECT_TRUE(Row("T").CheckActivityData(account));
  At(Monday() + std::chrono::days(1));
  EXPECT_FALSE(Row("T").CheckActivityData(account)) << "Tuesday is not one of its days";
  EXPECT_FALSE(Row("Coop").CheckActivityData(account));
}

TEST_F(ActivityStaticDataTest, RotationsTakeTurnsAndTheContainerListsWhatRunsNow) {
  // B, C, D, G and Y belong to the online list, through CanPVE or their type, and the other five
  // to the solo list. C opens only on Tuesday, a day the clock never shows in this test.
  Load(
      "A,,3,Element,,,,,,,1,,\nB,,52,NetPVE,,,,,,1,1,,\nC,2,7,WBoss,,,,,,1,1,,\nD,,51,1V1PVP,,,,,,,,,\n"
      "G,,6,Gboss,,,,,,1,,,\nZ,,8,Element,,,,,,,1,,\nY,,70,Abyss,,,,,,1,1,,\nX,,99,Holiday,,,,,,,1,,\n"
      "V,,51,NetPVP,,,,,,,1,,\nQ,,2,Element,,,,,,,1,,\n");
  ActivityGroupSetting setting;
  // The start lies 252 hours, or 10.5 days, back. With turns of 7 days, 10.5 / 7 = 1.5 puts now
  // halfway through the second turn.
  setting.StartTime = Monday() - std::chrono::duration_cast<DateTime::Ticks>(hours(252));
  setting.EndTime = Monday() + std::chrono::days(30);
  setting.Activitys = {"A", "B", "C"};
  EXPECT_EQ(setting.NowActivity(), &Row("B")) << "10.5 days in: the second turn";
  const auto days = [](DateTime::Ticks inSpan) {
    return std::chrono::duration<double, std::ratio<86400>>(inSpan).count();
  };
  EXPECT_DOUBLE_EQ(days(setting.GetEndTimeSpan(Row("B"))), 3.5);
  // B is running, so this is its start in the next cycle: three turns of 7 days bring it back on
  // day 7 + 21 = 28, and 28 - 10.5 = 17.5.
  EXPECT_DOUBLE_EQ(days(setting.GetStartTimeSpan(Row("B"))), 17.5);
  EXPECT_DOUBLE_EQ(days(setting.GetStartTimeSpan(Row("C"))), 3.5);
  EXPECT_DOUBLE_EQ(days(setting.GetEndTimeSpan(Row("C"))), 10.5);
  EXPECT_DOUBLE_EQ(days(setting.GetStartTimeSpan(Row("A"))), 10.5);
  EXPECT_DOUBLE_EQ(days(setting.GetEndTimeSpan(Row("A"))), 17.5);
  EXPECT_EQ(setting.GetEndTimeSpan(Row("D")), DateTime::Ticks(0)) << "not in the rotation";
  ActivityGroupSetting daily = setting;
  // Turns of one day put day 10 at place 10 % 3 = 1, which is B again. Working on a copy leaves
  // setting at 7 days for the checks that follow.
  daily.Day = -3;
  EXPECT_EQ(daily.NowActivity(), &Row("B")) << "a turn below one day counts one: day 10 of three";

  ActivityGroupSettingContainer container;
  EXPECT_THAT(IDs(container.NowAllActivitys()), ElementsAre("A", "B", "C", "D", "G", "Z", "Y", "X", "V", "Q"))
      << "no rotation: every row, C although Tuesday is its only day";
  EXPECT_THAT(IDs(container.GetAllActivitys(false)), ElementsAre("Q", "A", "V", "Z", "X"))
      << "by group as text: 2, 3, 51, 8, 99";
  EXPECT_THAT(IDs(container.GetAllActivitys(true)), ElementsAre("D", "B", "G", "C", "Y")) << "51, 52, 6, 7, 70";
  EXPECT_THAT(IDs(container.GetAllActivitys_InPanelList(true)), ElementsAre("B", "C", "Y"));
  AccountData account;
  EXPECT_THAT(IDs(container.GetAllMutiPVEActivitys(account)), ElementsAre("B")) << "no guild: no guild boss";
  // A Guild that is set is enough, even with nothing filled in. C and Y stay out although CanPVE
  // is on, because IsMutiPVE excludes their types.
  account.Guild = Guild::GuildData{};
  EXPECT_THAT(IDs(container.GetAllMutiPVEActivitys(account)), ElementsAre("B", "G"));

  container.Settings = {setting};
  EXPECT_THAT(IDs(container.NowAllActivitys()), ElementsAre("D", "B")) << "the duel, then each rotation's turn";
  EXPECT_TRUE(container.CheckActivity(&Row("B")));
  EXPECT_FALSE(container.CheckActivity(&Row("A")));
  EXPECT_FALSE(container.CheckActivity(nullptr));
  EXPECT_EQ(container.GetFirstActivityByType("NetPVE"), &Row("B"));
  EXPECT_DOUBLE_EQ(days(container.GetEndTimeSpan(Row("C"))), 10.5);
  // Four days on is day 14.5, and 14.5 / 7 is just over 2, so the third turn has begun.
  At(Monday() + std::chrono::days(4));
  EXPECT_THAT(IDs(container.NowAllActivitys()), ElementsAre("D")) << "C's turn, but Friday is not its day";
  At(Monday() + std::chrono::days(31));
  EXPECT_EQ(setting.NowActivity(), nullptr) << "after the rotation";
}

TEST_F(ActivityStaticDataTest, TheListsSortTheirGroupsAsText) {
  // The rows are loaded far from the expected order. As text "51" sorts before "7", and "70" falls
  // between "7" and "8".
  Load(
      "a,,99,Element,,,,,,,,,\nb,,8,Element,,,,,,,,,\nc,,70,Element,,,,,,,,,\nd,,7,Element,,,,,,,,,\n"
      "e,,52,Element,,,,,,,,,\nf,,51,Element,,,,,,,,,\ng,,3,Element,,,,,,,,,\nh,,2,Element,,,,,,,,,\n");
  std::vector<std::string> groups;
  for (const ActivityStaticData* row : ActivityGroupSettingContainer{}.GetAllActivitys(false))
    groups.push_back(row->Group);
  EXPECT_THAT(groups, ElementsAre("2", "3", "51", "52", "7", "70", "8", "99"));
}

}  // namespace
