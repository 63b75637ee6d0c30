/*
 * Tests guild records against the static level table, which is global state shared between tests.
 * Tests that need known rows use a fixture that fills the table and empties it afterwards; the
 * others clear it or load the shipped table themselves. Further cases cover check-in thresholds,
 * reloading and the guild war records.
 */
#include "guild/model/GuildData.h"
#include "guild/model/GuildReplies.h"
#include "guild/model/GuildStaticData.h"

#include "engine/testing/ShippedContent.h"
#include "foundation/core/JsonSerializer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

using Guild::GuildData;
using Guild::GuildStaticData;
using Skill = Guild::GuildStaticData::SkillType;

// Names the columns in the order the test rows list their values.
constexpr const char* kHeader =
    "Level,Cost,SkillCost,MemberCount,StaminaIncrease,ShopTreat,UpgradeCostOff,PunishRateIncrease,"
    "PunishPowerIncrease\n";

// Gives each test a fresh three-level table. The load is forced, so rows left by an earlier test
// can't survive it, and the teardown keeps these rows from reaching later tests.
class GuildTable : public ::testing::Test {
 protected:
  void SetUp() override {
    // Level 2 has a ShopTreat of exactly 1 so the fallback to the previous row can be tested, and
    // level 3 costs 0 so that points can't be what stops a level-up there.
    ASSERT_TRUE(GuildStaticData::InitStaticData(std::string(kHeader) +
                                                    "1,100,0,30,0,0.9,1,0,0\n"
                                                    "2,200,50,35,4,1,0.8,0.1,2.7\n"
                                                    "3,0,80,40,6,0.8,0.7,0.2,3\n",
                                                true));
  }
  void TearDown() override { GuildStaticData::ClearStaticData(); }

  // The two arguments are independent: the guild level picks the row for cost and member limit,
  // and each skill entry picks the row for that skill's value.
  static GuildData AtLevel(int inLevel, std::vector<int32_t> inSkills = {0, 0, 0, 0}) {
    GuildData guild;
    guild.Level = inLevel;
    guild.Skills = std::move(inSkills);
    return guild;
  }
};

TEST(GuildData, ANewRecordAndAReplyWithoutBossPoints) {
  const GuildData fresh;
  EXPECT_EQ(fresh.Level, 1);
  EXPECT_EQ(fresh.Count, 1);
  EXPECT_EQ(fresh.BPoint, 126000);
  EXPECT_EQ(fresh.Skills, (std::vector<int32_t>{0, 0, 0, 0}));
  // The reply has no BPoint, so the default must survive reading. Its five skills must replace the
  // four default entries, not be cut to four or added to them.
  auto read = JsonSerializer::s_JsonSerializer.DeserializeFromString<GuildData>(
      R"({"_id":"g1","Level":3,"Skills":[1,2,3,4,5]})");
  ASSERT_TRUE(read) << read.error().ToString();
  EXPECT_EQ(read->BPoint, 126000);
  EXPECT_EQ(read->Skills.size(), 5u);
  GuildData cut = *read;
  cut.InitSkill();
  EXPECT_EQ(cut.Skills, (std::vector<int32_t>{0, 0, 0, 0}));
}

TEST(GuildData, OnlyTheLeaderAndTheViceLeaderHoldPermissions) {
  GuildData guild;
  guild.Leader = "L";
  guild.ViceLeader = "V";
  // The values 0 to 8 cover every eOperating member, so an operation added to the enum needs a
  // higher bound here.
  for (int op = 0; op <= 8; ++op) {
    const auto operation = static_cast<Guild::eOperating>(op);
    EXPECT_TRUE(guild.PermissionCheck("L", operation)) << op;
    EXPECT_TRUE(guild.PermissionCheck("V", operation)) << op;
    EXPECT_FALSE(guild.PermissionCheck("M", operation)) << op;
    EXPECT_FALSE(guild.PermissionCheck("", operation)) << op;
    EXPECT_FALSE(guild.PermissionCheck("l", operation)) << "case-sensitive";
  }
  // Now the stored vice-leader equals an empty id, and only the emptiness check keeps the two from
  // matching.
  guild.ViceLeader.clear();
  EXPECT_FALSE(guild.PermissionCheck("", Guild::eOperating::AddMember)) << "no vice-leader matches no one";
  EXPECT_FALSE(guild.IsViceLeader(""));
}

TEST(GuildData, WithoutALevelRowTheLimitIsThirtyAndTheGuildCountsAsFull) {
  GuildStaticData::ClearStaticData();
  GuildData guild;
  // One below the fallback limit of 30 separates the two checks: IsFull compares with 30, while
  // IsMemberFull reports full because the row is absent.
  guild.Count = 29;
  EXPECT_EQ(guild.MemberMaxCount(), 30);
  EXPECT_FALSE(guild.IsFull());
  EXPECT_TRUE(guild.IsMemberFull());
  EXPECT_FALSE(guild.CanLevelup());
  guild.Count = 30;
  EXPECT_TRUE(guild.IsFull());
}

TEST(GuildData, ASkillWithoutALevelOrRowIsAtItsNeutralValue) {
  GuildStaticData::ClearStaticData();
  const GuildData guild;
  EXPECT_EQ(guild.GetSkillValue(Skill::ShopTreat), 1.0f);
  EXPECT_EQ(guild.GetSkillValue(Skill::UpgradeCostOff), 1.0f);
  // Skills that add something are neutral at 0, while the price factors above are neutral at 1.
  EXPECT_EQ(guild.GetSkillValue(Skill::StaminaIncrease), 0.0f);
  EXPECT_EQ(guild.GetSkillValue(Skill::PunishRateIncrease), 0.0f);
  EXPECT_EQ(guild.GetSkillValue(Skill::PunishPowerIncrease), 0.0f) << "index 4 lies beyond the four levels";
  // A value outside the enum reaches no case of the switch and takes the fallback of 1.
  EXPECT_EQ(guild.GetSkillValue(static_cast<Skill>(9)), 1.0f);
}

TEST_F(GuildTable, LevelRowsDecideLimitsAndLevelUps) {
  GuildData guild = AtLevel(2);
  // One member below the limit of 35, and exactly the 200 points level 2 costs, so both
  // comparisons are tested at their edge.
  guild.Count = 34;
  guild.Point = 200;
  EXPECT_EQ(guild.MemberMaxCount(), 35);
  EXPECT_FALSE(guild.IsMemberFull());
  EXPECT_TRUE(guild.CanLevelup());
  guild.Point = 199;
  EXPECT_FALSE(guild.CanLevelup());
  GuildData top = AtLevel(3);
  top.Point = 100000;
  EXPECT_FALSE(top.CanLevelup()) << "the last level of the table";
  EXPECT_EQ(GuildStaticData::AllLevel(), 3);
  // The price is read from the row above the current level: going from 1 to 2 costs the 50 of row
  // 2. Level 3 has no row above it, which gives 0.
  EXPECT_EQ(GuildStaticData::GetSkillLevelUpCost(1), 50);
  EXPECT_EQ(GuildStaticData::GetSkillLevelUpCost(3), 0);
}

TEST_F(GuildTable, SkillValuesReadTheRowOfTheSkillLevel) {
  EXPECT_FLOAT_EQ(GuildStaticData::GetValue_ShopTreat(1), 0.9f) << "the first row keeps its own";
  EXPECT_FLOAT_EQ(GuildStaticData::GetValue_ShopTreat(2), 0.9f) << "1 or more gives the previous row's";
  EXPECT_FLOAT_EQ(GuildStaticData::GetValue_ShopTreat(3), 0.8f);
  EXPECT_EQ(GuildStaticData::GetValue_PunishPowerIncrease(2), 2) << "2.7 cut toward zero";

  // The guild stays at level 1, so the values from row 2 prove that skill levels do the choosing.
  // The fifth entry is needed for PunishPowerIncrease, which sits at index 4.
  const GuildData guild = AtLevel(1, {2, 0, 2, 1, 2});
  EXPECT_EQ(guild.GetSkillValue(Skill::StaminaIncrease), 4.0f);
  EXPECT_FLOAT_EQ(guild.GetSkillValue(Skill::UpgradeCostOff), 0.8f);
  EXPECT_FLOAT_EQ(guild.GetSkillValue(Skill::PunishRateIncrease), 0.0f);
  EXPECT_EQ(guild.GetSkillValue(Skill::PunishPowerIncrease), 2.0f);
  EXPECT_EQ(guild.GetNextSkillValue(Skill::StaminaIncrease), 6.0f);
  // Level 4 has no row, so the result is the fixed 1 and not the 6 of the current level.
  EXPECT_EQ(AtLevel(1, {3, 0, 0, 0}).GetNextSkillValue(Skill::StaminaIncrease), 1.0f) << "at the top";
}

TEST_F(GuildTable, TheShopDiscountAppliesToTheMoneyItemOnly) {
  const GuildData guild = AtLevel(1, {0, 1, 0, 0});
  // Skill level 1 gives the factor 0.9, and 899.1 is rounded down. The second price is in another
  // item and stays whole.
  EXPECT_EQ(guild.GetShopMoney("1", 999), 899);
  EXPECT_EQ(guild.GetShopMoney("50", 999), 999);
}

TEST_F(GuildTable, TheCheckinRewardIsTheHighestThresholdReached) {
  GuildStaticData* row = GuildStaticData::GetStaticData(1);
  ASSERT_NE(row, nullptr);
  // The rewards are put on the row directly, in rising order of count, so this test doesn't depend
  // on the reward table's loader.
  for (int count : {5, 10, 20}) row->CheckinRewards.push_back({1, count, "D" + std::to_string(count)});
  ASSERT_NE(row->GetReward(12), nullptr);
  // Twelve check-ins pass the threshold of 10 but not 20. A count equal to a threshold reaches it,
  // and one below the lowest gives null.
  EXPECT_EQ(row->GetReward(12)->DropID, "D10");
  EXPECT_EQ(row->GetReward(20)->DropID, "D20");
  EXPECT_EQ(row->GetReward(4), nullptr);
  EXPECT_EQ(row->NextLevel(), GuildStaticData::GetStaticData(2));
  EXPECT_EQ(GuildStaticData::GetStaticData(3)->NextLevel(), nullptr);
}

TEST_F(GuildTable, AFilledTableIsReplacedOnlyWhenForced) {
  const std::string other = std::string(kHeader) + "1,1,0,10,0,1,1,0,0\n";
  // The unforced load reports success although it keeps the old three rows, so a true result
  // doesn't prove that the new text was read.
  EXPECT_TRUE(GuildStaticData::InitStaticData(other, false));
  EXPECT_EQ(GuildStaticData::AllLevel(), 3);
  EXPECT_TRUE(GuildStaticData::InitStaticData(other, true));
  EXPECT_EQ(GuildStaticData::AllLevel(), 1);
  EXPECT_EQ(GuildStaticData::GetStaticData(1)->MemberCount, 10);
}

TEST(GuildWarData, RecordsTakeTheirGuildAndWeekAndDaysWrapAround) {
  GuildData guild;
  guild._id = "g1";
  guild.GuildName = "Lanterns";
  Guild::GuildWarData week(guild, 12);
  // Set before the day record is built, because that record takes its WeekID from the week at
  // construction.
  week._id = "w1";
  EXPECT_EQ(week.GuildID, "g1");
  EXPECT_EQ(week.LastDay, 1);
  const Guild::GuildWarDayData day(week, 3);
  EXPECT_EQ(day.WeekID, "w1");
  EXPECT_EQ(day.GuildName, "Lanterns");
  EXPECT_EQ(day.Week, 12);
  EXPECT_EQ(day.Day, 3);
  // Days run from 0 to 6, so the day before 0 wraps round to 6.
  EXPECT_EQ(Guild::GuildWarData::GetLastDayOfWeek(0), 6);
  EXPECT_EQ(Guild::GuildWarData::GetLastDayOfWeek(3), 2);
}

TEST(GuildContent, TheShippedLevelTableLoads) {
  std::ifstream file(engine::testing::ShippedContentFolder() / "StaticData" / "Guild.txt");
  std::stringstream text;
  text << file.rdbuf();
  ASSERT_TRUE(GuildStaticData::InitStaticData(text.str(), true));
  EXPECT_EQ(GuildStaticData::AllLevel(), 4);
  for (int level = 1; level <= 4; ++level) {
    const GuildStaticData* row = GuildStaticData::GetStaticData(level);
    ASSERT_NE(row, nullptr) << level;
    EXPECT_LE(row->ShopTreat, 1.0f) << "a discount or none";
  }
  EXPECT_EQ(GuildStaticData::GetStaticData(4)->NextLevel(), nullptr);
  // No fixture cleans up here, so the shipped rows are removed by hand before other tests run.
  GuildStaticData::ClearStaticData();
}

}  // namespace
