/*
 * Checks the backdrop choice on a small table built in memory: 24 hourly rows named Hour1 to
 * Hour24, plus the Activity rows each step adds.
 */
#include "lobby/model/LobbyBgStaticData.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class LobbyBg : public ::testing::Test {
 protected:
  // The table is static, so rows left by one test would still be there for the next.
  void TearDown() override { LobbyBgStaticData::ClearStaticData(); }
  static void Load(const std::string& extra) {
    std::string text = "ID,Type,PrefabPath,VersionControl\n";
    for (int hour = 1; hour <= 24; ++hour) text += std::to_string(hour) + ",0,Hour" + std::to_string(hour) + ",\n";
    ASSERT_TRUE(LobbyBgStaticData::InitStaticData(text + extra, true));
  }
};

TEST_F(LobbyBg, TheHourRowThenTheLastActiveActivityRowWins) {
  EXPECT_EQ(LobbyBgStaticData::GetPrefabPath(5, nullptr), "") << "empty table";
  Load("A1,1,Festival,261\nA2,1,Summer,262\nA3,1,Off,263\n");
  // Switch 263 stays off, so row A3 is passed over and A2's "Summer", the later of the two active
  // rows, is the answer.
  const auto active = [](std::string_view id) { return id == "261" || id == "262"; };
  EXPECT_EQ(LobbyBgStaticData::GetPrefabPath(23, nullptr), "Hour24") << "23:30 reads row 24";
  EXPECT_EQ(LobbyBgStaticData::GetPrefabPath(0, nullptr), "Hour1");
  EXPECT_EQ(LobbyBgStaticData::GetPrefabPath(23, active), "Summer");
  LobbyBgStaticData::ClearStaticData();
  Load("A0,1,Always,\n");
  EXPECT_EQ(LobbyBgStaticData::GetPrefabPath(3, nullptr), "Always") << "an empty switch counts as on";
}

}  // namespace
