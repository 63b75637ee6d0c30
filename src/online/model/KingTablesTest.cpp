/*
 * Checks the King tables after a load: which list a row lands in, where its bands begin and what a
 * reload keeps, and also the score levels and the rotation of buffs by date. The table cases feed
 * short comma-separated text through InitStaticData, often out of order, and read the static lists
 * or the look-ups. The lists and the clock are shared by the whole process, so the fixture resets
 * them after each of its cases.
 */
#include "engine/runtime/WallClock.h"
#include "foundation/core/TimeHelper.h"
#include "online/model/KingPVPRewardStaticData.h"
#include "online/model/KingRankData.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using Row = KingPVPRewardStaticData;

class KingTables : public ::testing::Test {
 protected:
  void TearDown() override {
    KingPVPRewardStaticData::ClearStaticData();
    KingScoreStaticData::ClearStaticData();
    engine::WallClock::UseSystemClock();
  }
  static void Load(const std::string& inRows) {
    // When it fails, ASSERT_TRUE leaves only this helper, not the test that called it. The load is
    // forced, so rows of an earlier call do not remain.
    ASSERT_TRUE(KingPVPRewardStaticData::InitStaticData("Type,Rank,FightValue,DropID,RankDisplay\n" + inRows, true));
  }
};

TEST(KingScore, LevelsStartAtEachThreshold) {
  struct Case {
    int score, level;
  };
  // Pairs such as 299 and 300 stand on both sides of a threshold; below the first the level is 0,
  // and past the last it stays 8.
  for (const Case& c : {Case{-1, 0}, Case{0, 1}, Case{299, 1}, Case{300, 2}, Case{1599, 5}, Case{2399, 7},
                        Case{2400, 8}, Case{99999, 8}})
    EXPECT_EQ(KingScore::GetScoreLevel(c.score), c.level) << c.score;
}

TEST_F(KingTables, RowsGoToTheirKindsListCaseSensitivelyAndEveryOtherKindToTheWeek) {
  // Of the eight rows, two fall to the week list, the one with an empty cell goes to Single, and
  // five go to lists of their own.
  ASSERT_TRUE(KingPVPRewardStaticData::InitStaticData(
      "Type,Rank,FightValue\nweek,1,1\n,1,1\nsingle,2,1\nAIPVP,1,1\nAbyss,3,1\nSingleWorldBoss,1,900\nPVP1V1,1,1\n"
      "Single1V1,1,800\n",
      true));
  EXPECT_EQ(Row::s_WeekStaticDataList.size(), 2u) << "\"week\" and \"single\" are no kinds of their own";
  ASSERT_EQ(Row::s_SingleStaticDataList.size(), 1u) << "an empty cell keeps \"Single\"";
  EXPECT_EQ(Row::s_SingleStaticDataList[0].Rank, 1);
  for (const auto* list : {&Row::s_AIPVPStaticDataList, &Row::s_AbyssStaticDataList, &Row::s_PVP1V1StaticDataList,
                           &Row::s_Single1V1StaticDataList, &Row::s_SingleWorldBossStaticDataList})
    EXPECT_EQ(list->size(), 1u);
}

TEST_F(KingTables, BandsRunFromTheRowBeforeAndLookUpsFindTheFirstBandHoldingTheValue) {
  // Sorted by Rank the week rows are 1, 2, 3 and 10, so the last band starts at 4 and holds 5.
  Load("Week,10,1,d10,\nWeek,2,1,d2,\nWeek,1,1,d1,\nWeek,3,1,d3,\n"
       "Single,1,10000,s2,\nSingle,1,5000,s1,\nSingle,3,5000,s3,\n"
       "Abyss,3,1,a3,\nAbyss,5,1,a5,\n");
  std::vector<int> minRanks;
  for (const Row& row : Row::s_WeekStaticDataList) minRanks.push_back(row.MinRank);
  EXPECT_EQ(minRanks, (std::vector<int>{1, 2, 3, 4}));
  ASSERT_NE(Row::GetWeekStaticData(5), nullptr);
  EXPECT_EQ(Row::GetWeekStaticData(5)->DropID, "d10");
  EXPECT_EQ(Row::GetWeekStaticData(11), nullptr);

  EXPECT_EQ(Row::s_SingleStaticDataList[1].MinFightValue, 5000);
  EXPECT_EQ(Row::GetSingleStaticData(1, 5000)->DropID, "s1") << "the shared edge belongs to the first band";
  EXPECT_EQ(Row::GetSingleStaticData(1, 5001)->DropID, "s2");
  EXPECT_EQ(Row::GetSingleStaticData(2, 100)->DropID, "s3") << "ranks 2 to 3";
  // The bands of rank 1 end at 10000, and the row of Rank 3 starts at rank 2.
  EXPECT_EQ(Row::GetSingleStaticData(1, 10001), nullptr);

  EXPECT_EQ(Row::GetAbyssWeekReward(3)->DropID, "a3");
  EXPECT_EQ(Row::GetAbyssWeekReward(4), nullptr) << "the abyss matches the layer exactly";
}

TEST_F(KingTables, ExactlyTheLastRowOfTheWeekAIAndOneAgainstOneListsIsLast) {
  // Rank 8 stands before 4 in the text, which shows that the mark is set after sorting. The lone
  // Week row is first and last at once, and the Single rows get no mark.
  Load("AIPVP,1,1,,\nAIPVP,5,1,,\nAIPVP,50,1,,\nPVP1V1,8,1,,\nPVP1V1,4,1,,\nWeek,1,1,,\nSingle,1,1,,\nSingle,2,1,,\n");
  auto marks = [](const std::vector<Row>& inRows) {
    std::vector<bool> last;
    for (const Row& row : inRows) last.push_back(row.IsLast);
    return last;
  };
  EXPECT_EQ(marks(Row::s_AIPVPStaticDataList), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(marks(Row::s_PVP1V1StaticDataList), (std::vector<bool>{false, true}));
  EXPECT_EQ(Row::s_PVP1V1StaticDataList.back().Rank, 8);
  EXPECT_EQ(marks(Row::s_WeekStaticDataList), (std::vector<bool>{true}));
  EXPECT_EQ(marks(Row::s_SingleStaticDataList), (std::vector<bool>{false, false}));
}

TEST_F(KingTables, AForcedReloadLeavesNoRowOfTheEarlierTextAndAnUnforcedOneKeepsIt) {
  Load("Week,1,1,,\nAIPVP,1,1,,\nAbyss,1,1,,\nSingle,1,1,,\nSingle1V1,1,1,,\nSingleWorldBoss,1,1,,\nPVP1V1,1,1,,\n");
  // This unforced load returns early because the Single list has a row; the text above needs one
  // for that.
  ASSERT_TRUE(KingPVPRewardStaticData::InitStaticData("Type,Rank\nWeek,4\n", false));
  EXPECT_EQ(Row::s_AIPVPStaticDataList.size(), 1u) << "loaded already: kept";
  Load("Single,2,1,,\n");
  for (const auto* list : {&Row::s_WeekStaticDataList, &Row::s_AIPVPStaticDataList, &Row::s_PVP1V1StaticDataList,
                           &Row::s_AbyssStaticDataList, &Row::s_Single1V1StaticDataList,
                           &Row::s_SingleWorldBossStaticDataList})
    EXPECT_TRUE(list->empty());
  ASSERT_EQ(Row::s_SingleStaticDataList.size(), 1u);
  EXPECT_EQ(Row::s_SingleStaticDataList[0].Rank, 2);
}

TEST_F(KingTables, ScoreBandsStartAtTheCupPointBefore) {
  ASSERT_TRUE(KingScoreStaticData::InitStaticData("CupPoint,GetDiminishing\n1200,80\n600,100\n2400,60\n", true));
  std::vector<std::pair<int, int>> bands;
  for (const KingScoreStaticData& row : KingScoreStaticData::s_StaticDataList) bands.emplace_back(row.MinScore, row.CupPoint);
  EXPECT_EQ(bands, (std::vector<std::pair<int, int>>{{0, 600}, {600, 1200}, {1200, 2400}}));
  // The text has no LoseDiminishing column, so the field keeps its default of 1.
  EXPECT_EQ(KingScoreStaticData::s_StaticDataList[0].LoseDiminishing, 1);
}

TEST_F(KingTables, TheBuffInForceCyclesEveryDayPeriodAndFallsBackToTheDefault) {
  TimeHelper::TimeZoneUtcOffset = TimeHelper::DefaultTimeZoneUtcOffset;
  const DateTime now(2025, 6, 20, 12, 0);
  // The clock is set in UTC while the start dates are local, so the offset is taken off local noon
  // first.
  engine::WallClock::Set((now - std::chrono::hours(TimeHelper::TimeZoneUtcOffset)).ToSysTime());
  KingSetting setting;
  EXPECT_EQ(setting.NowBuffSetting().BuffID, "903") << "no buffs: the default one";
  for (const char* id : {"A", "B", "C"}) setting.Buffs.push_back(KingBuffSetting{.BuffID = id});
  struct Case {
    std::chrono::hours sinceStart;
    int day;
    const char* buff;
  };
  using std::chrono::hours;
  // Whole days divided by the period, modulo 3 buffs, give the index: 13 / 7 is 1, B; 2 hours is
  // 0, A; 2 days with Day 0, taken as 1, is 2, C. Starts in the future count back: -7 days is -1,
  // which wraps to 2, C, and -15 days is -2, which wraps to 1, B.
  for (const Case& c : {Case{hours(13 * 24 + 21), 7, "B"}, Case{hours(2), 0, "A"}, Case{hours(24 * 2 + 1), 0, "C"},
                        Case{hours(-24 * 7 - 1), 7, "C"}, Case{hours(-24 * 15), 7, "B"}}) {
    setting.StartDateTime = now - c.sinceStart;
    setting.Day = c.day;
    EXPECT_EQ(setting.NowBuffSetting().BuffID, c.buff) << c.sinceStart.count() << "h, day " << c.day;
  }
  EXPECT_EQ(KingSetting::CreateDefaultSetting().Buffs.size(), 1u);
}

}  // namespace
