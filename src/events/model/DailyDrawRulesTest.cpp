/*
 * Checks the rules of the lucky cat, little mary and online reward events with small hand-made
 * tables and fixed times. Most tests call static rule functions directly, so they need no engine
 * fixture. The drop table test is the exception in that it fills static data, and it ends by
 * replacing it.
 */
#include "events/model/LittleMaryData.h"
#include "events/model/LuckyCatData.h"
#include "events/model/OnlineRewardData.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

// The ids match the position plus one, so playing step "1" leads to index 1.
LuckyCatTable ThreeSteps() {
  LuckyCatTable table;
  for (const char* id : {"1", "2", "3"}) table.Datas.push_back({id, 100, {}});
  return table;
}

// Index 0 stands for a fresh start, whether the record is null, its id empty or its id unknown.
// The answer -1 means no step is left, which also holds for a table without steps.
TEST(LuckyCatRules, TheNextStepFollowsTheLastPlayedAndAnUnknownOneStartsOver) {
  const LuckyCatTable table = ThreeSteps();
  const auto next = [&](const char* inStepID) {
    LuckyCatRecord record;
    record.StepID = inStepID;
    return LuckyCatRules::NextStepIndex(table, &record);
  };
  EXPECT_EQ(LuckyCatRules::NextStepIndex(table, nullptr), 0);
  EXPECT_EQ(next(""), 0);
  EXPECT_EQ(next("1"), 1);
  EXPECT_EQ(next("3"), -1) << "every step played";
  EXPECT_EQ(next("x"), 0) << "a step of another run counts as nothing played";
  EXPECT_EQ(LuckyCatRules::NextStepIndex(LuckyCatTable{}, nullptr), -1);
}

// Short numbers are filled with zeros on the left; a larger one is capped, not cut to its last
// five digits.
TEST(LuckyCatRules, TheWheelsShowFiveDigitsAndStopAt99999) {
  using Digits = std::array<std::string, 5>;
  EXPECT_EQ(LuckyCatRules::WheelDigits(7), (Digits{"0", "0", "0", "0", "7"}));
  EXPECT_EQ(LuckyCatRules::WheelDigits(12345), (Digits{"1", "2", "3", "4", "5"}));
  EXPECT_EQ(LuckyCatRules::WheelDigits(123456), (Digits{"9", "9", "9", "9", "9"}));
}

// A started pass counts in full: 2.45 seconds are 12.25 fifths and give 13 passes.
TEST(LuckyCatRules, AWheelTurnsOnePassPerFifthOfASecond) {
  EXPECT_EQ(LuckyCatRules::ScrollPasses(2.0f), 10);
  EXPECT_EQ(LuckyCatRules::ScrollPasses(2.1f), 11);
  EXPECT_EQ(LuckyCatRules::ScrollPasses(2.3f), 12);
  EXPECT_EQ(LuckyCatRules::ScrollPasses(2.45f), 13);
}

// Steps b and c cost the same, so their largest wins, 60 and 90, decide and c comes first. Step a
// moves to the end and its id is rewritten to "3".
TEST(LuckyCatTable, SortingOrdersByCostThenWinsAndRenumbers) {
  LuckyCatTable table;
  table.Datas.push_back({"a", 200, {}});
  table.Datas.push_back({"b", 100, {{0, 5, 60}}});
  table.Datas.push_back({"c", 100, {{0, 1, 90}}});
  table.DatasSort();
  EXPECT_EQ(table.Datas[0].GoldCost, 100);
  EXPECT_EQ(table.Datas[0].GetGoldMax(), 90);
  EXPECT_EQ(table.Datas[2].GoldCost, 200);
  EXPECT_EQ(table.Datas[2].ID, "3");
  EXPECT_EQ(LuckyCatStepData{}.GetGoldMax(), 0);
}

TEST(LittleMaryRules, PlayCostsAndNextScores) {
  struct Case {
    int today;
    bool ten;
    int cost;
  };
  // The day's first play is free, also within a ten-play: 9 times 199 is 1791. After three plays,
  // ten cost the full 1990.
  for (const Case& c : {Case{0, false, 0}, Case{0, true, 1791}, Case{3, false, 199}, Case{3, true, 1990}})
    EXPECT_EQ(LittleMaryRules::PlayCost(c.today, 199, c.ten), c.cost) << c.today << " " << c.ten;
  const std::vector<int> scores = LittleMaryTable{}.PlayScore;
  EXPECT_EQ(LittleMaryRules::NextPlayScore(scores, 0), 20);
  EXPECT_EQ(LittleMaryRules::NextPlayScore(scores, 12), 50);
  EXPECT_EQ(LittleMaryRules::NextPlayScore({}, 0), 0);
}

TEST(LittleMaryDropStaticData, GroupsKeepFileOrderAndASecondLoadWithoutForceKeepsThem) {
  ASSERT_TRUE(LittleMaryDropStaticData::InitStaticData("Group,ItemID,Tag,Info,Count\nG1,1,,,5\nG2,50,,,9\nG1,3001,,,2\n", true));
  const auto g1 = LittleMaryDropStaticData::GetDropDataList("G1");
  ASSERT_EQ(g1.size(), 2u);
  EXPECT_EQ(g1[1].ItemID, "3001");
  EXPECT_TRUE(LittleMaryDropStaticData::GetDropDataList("none").empty());
  // The load answers true although its text is ignored, so G9 must not appear in the list below.
  EXPECT_TRUE(LittleMaryDropStaticData::InitStaticData("Group,ItemID,Tag,Info,Count\nG9,1,,,1\n", false));
  EXPECT_EQ(LittleMaryDropStaticData::DropIDList(), (std::vector<std::string>{"G1", "G2"}));
  // A forced load of a header without rows keeps this test's groups from reaching later tests.
  LittleMaryDropStaticData::InitStaticData("Group\n", true);
}

TEST(OnlineRewardRules, MinutesLeftAreTruncatedButAtLeastOneAndTheBarFollowsTheWait) {
  const DateTime now(2024, 3, 10, 12, 0, 0);
  const auto left = [&](int inSeconds) {
    return OnlineRewardRules::MinutesLeft(now + DateTime::Ticks(inSeconds * DateTime::kTicksPerSecond), now);
  };
  // 90 seconds truncate to 1 minute, while 30 truncate to 0 and are raised to 1. The 659 seconds
  // below give 10.
  EXPECT_EQ(left(90), 1);
  EXPECT_EQ(left(30), 1);
  EXPECT_EQ(left(10 * 60 + 59), 10);
  EXPECT_FLOAT_EQ(OnlineRewardRules::BarFill(5, 10), 0.5f);
  // A total wait of zero shows a full bar instead of dividing by zero.
  EXPECT_FLOAT_EQ(OnlineRewardRules::BarFill(5, 0), 1.0f);
  EXPECT_TRUE(OnlineRewardRules::IsReady(now, now));
}

}  // namespace
