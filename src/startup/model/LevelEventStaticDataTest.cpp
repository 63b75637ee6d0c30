/*
 * Loads small level tables as text and checks which row the level lookups return under a given
 * switch text. Each test fills the shared static table through AccountTables::Levels, then asks
 * LevelEventStaticData for a row, its neighbour or the highest reachable level. A row's last cell
 * holds its switch ids, and a row whose switches are off ends the climb.
 */
#include "startup/model/LevelEventStaticData.h"

#include "startup/testing/AccountTables.h"

#include <gtest/gtest.h>

#include <string>

using account_testing::AccountTables;
using account_testing::Switches;

namespace {

class LevelEventStaticDataTest : public ::testing::Test {
 protected:
  void SetUp() override { AccountTables::Clear(); }
  void TearDown() override { AccountTables::Clear(); }

  // Levels from..to without switches.
  static std::string Plain(int from, int to) {
    std::string rows;
    for (int level = from; level <= to; ++level) rows += std::to_string(level) + ",10,0,0,0,60,1,\n";
    // The last cell stays empty, meaning no switch: Plain(1, 2) gives "1,10,0,0,0,60,1," and
    // "2,10,0,0,0,60,1,".
    return rows;
  }
};

TEST_F(LevelEventStaticDataTest, TheHighestLevelFollowsTheSwitches) {
  AccountTables::Levels(Plain(1, 60) + "61,10,0,0,0,60,1,500\n");
  EXPECT_EQ(LevelEventStaticData::GetMaxStaticData(30, "")->Level, 60);
  // Compares pointers, so the walk must hand out the table's own row and not a copy.
  EXPECT_EQ(LevelEventStaticData::GetMaxStaticData(30, Switches({})), LevelEventStaticData::GetStaticData(60));
  EXPECT_EQ(LevelEventStaticData::GetNextStaticData(60, Switches({})), nullptr);
  EXPECT_EQ(LevelEventStaticData::GetNextStaticData(59, "")->Level, 60);

  EXPECT_EQ(LevelEventStaticData::GetMaxStaticData(1, Switches({500}))->Level, 61) << "no row 62 stops the walk";
  EXPECT_EQ(LevelEventStaticData::GetNextStaticData(60, Switches({500}))->Level, 61);
  EXPECT_EQ(LevelEventStaticData::GetLastStaticData(61)->Level, 60);
  EXPECT_EQ(LevelEventStaticData::GetLastStaticData(1), nullptr);
}

TEST_F(LevelEventStaticDataTest, ARowsSwitchTestSkipsIdsThatAreNoNumbers) {
  AccountTables::Levels("1,0,0,0,0,60,0,12-x\n2,0,0,0,0,60,0,\n");
  const LevelEventStaticData* row = LevelEventStaticData::GetStaticData(1);
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->CheckVersion(Switches({12})));
  EXPECT_FALSE(row->CheckVersion(Switches({13})));
  EXPECT_FALSE(row->CheckVersion("")) << "no switch text: every switch is off";
  EXPECT_TRUE(LevelEventStaticData::GetStaticData(2)->CheckVersion("")) << "a row without switches always passes";
  EXPECT_EQ(row->VersionControlList(), (std::vector<std::string>{"12", "x"}));
}

TEST_F(LevelEventStaticDataTest, TheWalkStartsAtLevelOneAndStopsAt9999) {
  AccountTables::Levels(Plain(1, 10000));
  EXPECT_EQ(LevelEventStaticData::GetMaxStaticData(0, "")->Level, 9999);

  // Passes only if this load drops the earlier rows, since a leftover level 1 would be found.
  AccountTables::Levels(Plain(2, 5));
  EXPECT_EQ(LevelEventStaticData::GetMaxStaticData(3, ""), nullptr) << "without level 1 nothing is reachable";
  AccountTables::Levels("0,0,0,0,0,60,0,\n1,0,0,0,0,60,0,500\n");
  // Row 1 needs switch 500, which an empty text leaves off, so the walk ends at once and gives the
  // row one below, level 0.
  EXPECT_EQ(LevelEventStaticData::GetMaxStaticData(1, "")->Level, 0);
}

TEST_F(LevelEventStaticDataTest, ALaterRowOfALevelReplacesTheEarlierOne) {
  AccountTables::Levels("1,0,0,0,0,60,0,\n1,0,0,0,0,75,0,\n");
  EXPECT_EQ(LevelEventStaticData::GetStaticData(1)->EnergyLimit, 75);
  EXPECT_EQ(LevelEventStaticData::s_StaticDataMap.size(), 1u);
}

}  // namespace
