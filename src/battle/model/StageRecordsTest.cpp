/*
 * Pins down the records a finished stage leaves behind: star strings, the fight log's map text,
 * the end-of-game request body, reward totals and the random battle buff. Most tests fill a plain
 * record and compare the derived value. The buff tests also load a small static table and replace
 * the static seed and draw hooks, which makes each roll repeatable, and their fixture clears all
 * three afterwards.
 */
#include "battle/model/BattleBuff.h"
#include "battle/model/EndGameRequest.h"
#include "battle/model/MissionComplateType.h"
#include "battle/model/SceneData.h"
#include "battle/model/SceneResultData.h"
#include "battle/model/StageFightLog.h"
#include "battle/model/StageMissionControl.h"
#include "foundation/core/JsonSerializer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/describe/enum_to_string.hpp>

#include <cmath>
#include <set>

namespace {

TEST(SceneData, StarSumsTheFirstThreeDigits) {
  // Only the first three positions count, so the 1 in seventh place adds nothing. A character that
  // is no digit adds 0 but keeps its place: "1x1" gives 2.
  const std::pair<const char*, int> cases[] = {{"101", 2}, {"", 0}, {"1", 1}, {"0000001", 0}, {"111", 3}, {"1x1", 2}};
  for (const auto& [stars, expected] : cases) {
    SceneData record;
    record.StarString = stars;
    EXPECT_EQ(record.Star(), expected) << '"' << stars << '"';
  }
  EXPECT_EQ(SceneData{}.StarString, "000");
}

TEST(StageFightLog, MapTextRoundTripsAndSkipsMalformedParts) {
  using Map = std::map<std::string, int, std::less<>>;
  EXPECT_EQ(StageFightLog::GetInfoMap("1001:3-1002:1"), (Map{{"1001", 3}, {"1002", 1}}));
  EXPECT_EQ(StageFightLog::GetMapString(Map{{"1001", 3}, {"1002", 1}}), "1001:3-1002:1");
  // Split at "-", the parts with no colon, no number, or two colons are dropped, as is the empty
  // one. Only "a" is left, first as 1 and then replaced by 4.
  EXPECT_EQ(StageFightLog::GetInfoMap("a:1--b:x-c-d:1:2-a:4-e:"), (Map{{"a", 4}})) << "a later duplicate wins";
  EXPECT_TRUE(StageFightLog::GetInfoMap("").empty());
}

// Renaming a member changes the text that is sent, so the names are fixed here along with one
// numeric value.
TEST(MissionComplateType, TravelsByName) {
  EXPECT_STREQ(boost::describe::enum_to_string(MissionComplateType::Fail_NpcDead, ""), "Fail_NpcDead");
  EXPECT_STREQ(boost::describe::enum_to_string(MissionComplateType::MopUp, ""), "MopUp");
  EXPECT_EQ(static_cast<int>(MissionComplateType::Fail_Dead), 5);
}

// A sweep's body as the server reads it: bools as numbers, the team slots a
// fresh statistics object did not fill and the empty kill map left out.
TEST(EndGameRequest, ASweepBodyLeavesOutTheEmptyTeamAndKills) {
  EndGameRequest request;
  request.SceneData.SceneID = "101";
  request.IsMopUp = true;
  const StageMissionControl fresh;
  // Copying the unfilled slots is what keeps them out of the body. The log's own defaults are
  // records with an empty ID, which would be written, as the second request below shows.
  request.StageFightLog.P1 = fresh.P1;
  request.StageFightLog.P2 = fresh.P2;
  request.StageFightLog.AI1 = fresh.AI1;
  request.StageFightLog.AI2 = fresh.AI2;
  request.StageFightLog.ComplateType = "MopUp";
  const boost::json::object body = JsonSerializer::s_JsonSerializer.SerializeToJson(request);
  EXPECT_EQ(body.at("IsMopUp"), 1);
  EXPECT_EQ(body.at("GetReward"), 1);
  EXPECT_EQ(body.at("CheckDamage"), 1);
  EXPECT_FALSE(body.contains("KilledEnemys"));
  EXPECT_FALSE(body.contains("IP"));
  EXPECT_FALSE(body.contains("Expedition"));
  const boost::json::object& log = body.at("StageFightLog").as_object();
  EXPECT_EQ(log.at("NotFound"), 1);
  EXPECT_EQ(log.at("StarInfo"), "000");
  for (const char* slot : {"P1", "P2", "AI1", "AI2"}) EXPECT_FALSE(log.contains(slot)) << slot;
  EXPECT_EQ(body.at("SceneData").as_object().at("StarString"), "000");

  EndGameRequest gm;
  const boost::json::object gmLog = JsonSerializer::s_JsonSerializer.SerializeToJson(gm).at("StageFightLog").as_object();
  EXPECT_EQ(gmLog.at("P1").as_object().at("ID"), "") << "the default log carries empty records";
}

TEST(SceneResultData, TotalsSumOneItemIdOfOneList) {
  auto item = [](const char* id, int count) {
    ItemData data;
    data.ChangeStaticID(id);
    data.Count = count;
    return data;
  };
  SceneResultData result;
  // Ids are compared whole: money adds 100 and 20 for id "1" and must not pick up "12" or "3001".
  // The other two lists have totals of their own.
  result.ItemList = {item("1", 100), item("1", 20), item("12", 7), item("50", 3), item("3001", 1)};
  result.FirstPassItemList = {item("1", 5)};
  result.ThreeStarItemList = {item("50", 9)};
  EXPECT_EQ(result.Money(), 120);
  EXPECT_EQ(result.Exp(), 7);
  EXPECT_EQ(result.Gold(), 3);
  EXPECT_EQ(result.FirstPassMoney(), 5);
  EXPECT_EQ(result.FirstPassGold(), 0);
  EXPECT_EQ(result.ThreeStarGold(), 9);
}

class BattleBuffTest : public ::testing::Test {
 protected:
  void SetUp() override { BattleBuffStaticData::ClearStaticData(); }
  void TearDown() override {
    BattleBuffStaticData::ClearStaticData();
    BattleBuff::NewSeed = nullptr;
    BattleBuff::SharedUnit = nullptr;
  }
  static void Table(const std::string& rows) {
    ASSERT_TRUE(BattleBuffStaticData::InitStaticData("Name,Min,Max\n" + rows, true));
  }
};

TEST_F(BattleBuffTest, UsedItemTextFollowsTheFlagOrderAndIgnoresTheHPItem) {
  // Ids come out in a fixed order whatever order the flags are set in, each followed by "-",
  // including the last.
  BattleBuff buff;
  EXPECT_EQ(buff.GetUseItemsString(), "");
  buff.UseMoneyDoubleItem = true;
  buff.UseItemDoubleItem = true;
  buff.UseHPItem = true;
  EXPECT_EQ(buff.GetUseItemsString(), "56-55-");
  buff.UseSTAItem = buff.UseATKItem = buff.UseExpDoubleItem = true;
  EXPECT_EQ(buff.GetUseItemsString(), "52-53-56-57-55-");
}

TEST_F(BattleBuffTest, AWholeNumberRollStaysBelowTheTruncatedMax) {
  Table("StageTime,10,20\n");
  std::set<int> seen;
  // The seeds are fixed, so the result is the same on every run, and 400 of them are enough for
  // each of the ten values to appear.
  for (uint64_t seed = 0; seed < 400; ++seed) {
    BattleBuff::NewSeed = [seed] { return seed; };
    BattleBuff buff;
    buff.RandomBuff();
    ASSERT_GE(buff.StageTime, 10);
    ASSERT_LE(buff.StageTime, 19);
    seen.insert(buff.StageTime);
    EXPECT_TRUE(buff.RandomQueue.empty()) << "the picked row leaves the queue";
  }
  EXPECT_EQ(seen.size(), 10u) << "every value from 10 to 19 comes up";

  BattleBuffStaticData::ClearStaticData();
  // Both ends are cut to 3, which leaves no range to draw from, so 3 itself is the result.
  Table("ChangeRoleCD,3.7,3.9\n");
  BattleBuff same;
  same.RandomBuff();
  EXPECT_EQ(same.ChangeRoleCD, 3) << "ends that truncate alike give that value";
}

TEST_F(BattleBuffTest, ARateRollHasTwoDecimalsWithTiesToEven) {
  Table("DEF,0.05,0.1\n");
  for (const double draw : {0.0, 0.13, 0.5, 0.77, 0.999999}) {
    BattleBuff::SharedUnit = [draw] { return draw; };
    BattleBuff buff;
    buff.RandomBuff();
    // The small margin absorbs binary rounding of 0.05 and 0.1; it is far below the hundredth that
    // a real error would show.
    EXPECT_GE(buff.DEF, 0.05 - 1e-9) << "draw " << draw;
    EXPECT_LE(buff.DEF, 0.1 + 1e-9) << "draw " << draw;
    EXPECT_NEAR(buff.DEF * 100, std::round(buff.DEF * 100), 1e-9) << "two decimals";
  }
  // 0.25 x 0.5 and 0.25 x 1.5 are exact halves of a hundredth: 12.5 goes
  // down to the even 12, 37.5 up to the even 38.
  BattleBuffStaticData::ClearStaticData();
  Table("CRT,0,0.5\n");
  const std::pair<double, double> ties[] = {{0.25, 0.12}, {0.75, 0.38}};
  for (const auto& [drawn, expected] : ties) {
    // A plain copy is made because a lambda could not capture a structured binding before C++20.
    const double draw = drawn;
    BattleBuff::SharedUnit = [draw] { return draw; };
    BattleBuff buff;
    buff.RandomBuff();
    EXPECT_DOUBLE_EQ(buff.CRT, expected) << "draw " << draw;
  }
}

TEST_F(BattleBuffTest, ANothingRollFallsBackToTheDefenceMinimumAndUnpickedRowsStay) {
  // The CRT range tops out at 0.004, which rounds to 0.00, so picking that row always yields
  // nothing and triggers the fallback.
  Table("DEF,0.05,0.1\nCRT,0,0.004\n");
  BattleBuff::SharedUnit = [] { return 0.0; };
  // With two rows the seed picks one; find a seed that picks CRT.
  for (uint64_t seed = 0; seed < 64; ++seed) {
    BattleBuff::NewSeed = [seed] { return seed; };
    BattleBuff buff;
    buff.RandomBuff();
    // The picked row leaves the queue, so a single remaining DEF row proves that CRT was chosen;
    // other seeds are skipped.
    if (buff.RandomQueue.size() != 1 || buff.RandomQueue.front().Name != "DEF") continue;
    EXPECT_EQ(buff.CRT, 0.0);
    EXPECT_FLOAT_EQ(static_cast<float>(buff.DEF), 0.05f) << "a roll of 0.00 gives the defence row's Min";
    buff.RandomBuff();
    // One row was left over, the second roll adds two and takes one: 1 + 2 - 1 = 2.
    EXPECT_EQ(buff.RandomQueue.size(), 2u) << "the first roll's unpicked row stays beside the second's";
    return;
  }
  // Without this the test would pass silently if the loop never reached its checks.
  FAIL() << "no seed picked the CRT row";
}

TEST_F(BattleBuffTest, ATableWithoutRollableRowsLeavesTheValuesAtZero) {
  Table("DEF,0,0\n");
  BattleBuff buff;
  // A value left from before must be cleared even when no row can be rolled, or UseBuff would
  // still report a buff.
  buff.CRT = 0.5;
  buff.RandomBuff();
  EXPECT_FALSE(buff.UseBuff());
  EXPECT_TRUE(buff.RandomQueue.empty());
}

TEST_F(BattleBuffTest, TheLinesAgainstALastBuffShowOnlyWhatChanged) {
  BattleBuff buff;
  EXPECT_EQ(buff.ToString(), "");
  buff.StageTime = 12;
  buff.DEF = 0.07;
  buff.CRT = 0.05;
  EXPECT_EQ(buff.ToString(), "UI_BattleBuff_TIME\nUI_BattleBuff_DEF\nUI_BattleBuff_CRT\n");
  const BattleBuff same = buff;
  // Unchanged time and defence lines drop out, leaving the text empty, and only then is the equal
  // critical value shown. Against last, the time line is already there, so the critical line stays
  // away.
  EXPECT_EQ(buff.ToString(&same), "UI_BattleBuff_CRT\n") << "the critical line shows when none came before";
  BattleBuff last = buff;
  last.StageTime = 3;
  EXPECT_EQ(buff.ToString(&last), "UI_BattleBuff_TIME\n");
}

TEST_F(BattleBuffTest, TheTableKeepsItsFirstLoadWithoutForce) {
  Table("DEF,0.05,0.1\n");
  // The call returns true although its row is ignored, because the first load still stands.
  EXPECT_TRUE(BattleBuffStaticData::InitStaticData("Name,Min,Max\nCRT,1,2\n", false));
  EXPECT_NE(BattleBuffStaticData::GetStaticData("DEF"), nullptr);
  EXPECT_EQ(BattleBuffStaticData::GetStaticData("CRT"), nullptr);
}

}  // namespace
