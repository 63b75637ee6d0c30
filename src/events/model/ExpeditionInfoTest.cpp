/*
 * Checks the expedition's damage percents, HP fractions, opponent list and day reset. Combatants
 * are built with just a maximum and a present HP, which is what the damage rate reads. The last
 * test walks one record through its states in order, so its later checks depend on the earlier
 * steps.
 */
#include "events/model/ExpeditionData.h"
#include "events/model/ExpeditionInfo.h"

#include "hero/model/CharacterData.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using Expedition::ExpeditionInfo;

CharacterData Combatant(int64_t inMaxHP, int64_t inHP) {
  CharacterData data;
  data.Attr.AttributeStaticData().MAX_HP = inMaxHP;
  data.DirectSetHP(inHP);
  return data;
}

TEST(ExpeditionHP, TheDamageRateIsWorkedIn64BitsAndTruncated) {
  struct Case {
    int64_t max, hp;
    int32_t expected;
  };
  // HP below zero counts as dead and HP above the maximum as untouched. With 1 HP left of a
  // trillion, the product is near 10^14, far beyond 32 bits, and the result truncates to 99, so a
  // living hero is never reported dead.
  for (const Case& c : {Case{3, 0, 100}, Case{3, -5, 100}, Case{3, 3, 0}, Case{3, 7, 0}, Case{3, 1, 66},
                        Case{1'000'000'000'000, 1, 99}, Case{1'000'000'000'000, 999'999'999'999, 0}}) {
    EXPECT_EQ(ExpeditionInfo::GetDamageRate(Combatant(c.max, c.hp)), c.expected) << c.hp << " of " << c.max;
  }
}

TEST(ExpeditionHP, OpponentRatesFollowTheLevelBeforeTheMap) {
  ExpeditionInfo info;
  info.Level = 4;
  // Hero "1" has 40 percent damage, which gives 0.6 at level 4 only; at level 5 the entry is
  // passed over.
  info.EnemyHpMap["1"] = 40;
  info.PlayerHpMap["2"] = 100;
  EXPECT_FLOAT_EQ(info.GetEnemyRoleHPRate("3", 3), 0.0f) << "a beaten level, even without an entry";
  EXPECT_FLOAT_EQ(info.GetEnemyRoleHPRate("1", 5), 1.0f) << "a level ahead, even with an entry";
  EXPECT_FLOAT_EQ(info.GetEnemyRoleHPRate("1", 4), 0.6f);
  EXPECT_FLOAT_EQ(info.GetEnemyRoleHPRate("3", 4), 1.0f);
  EXPECT_FLOAT_EQ(info.GetPlayRoleHPRate("2"), 0.0f);
  EXPECT_FLOAT_EQ(info.GetPlayRoleHPRate("9"), 1.0f);
}

TEST(ExpeditionRecord, DayRulesAndTheOpponentList) {
  Expedition::ExpeditionData data;
  // A fresh record stands at level 0 with an empty list, so its opponent is missing.
  EXPECT_TRUE(data.NeedQueryEnemy());
  data.Enemys.Enemys.resize(2);
  EXPECT_NE(data.GetEnemy(1), nullptr);
  EXPECT_EQ(data.GetEnemy(2), nullptr);
  EXPECT_EQ(data.GetEnemy(-1), nullptr);
  EXPECT_FALSE(data.NeedQueryEnemy());

  // A reference, so the level set through it below is the one data.NeedQueryEnemy reads.
  ExpeditionInfo& info = data.Info;
  EXPECT_FALSE(info.IsWin()) << "no damage yet";
  info.EnemyHpMap = {{"1", 100}, {"3", 99}};
  EXPECT_FALSE(info.IsWin());
  info.EnemyHpMap["3"] = 100;
  EXPECT_TRUE(info.IsWin());
  info.SetToNextLevel();
  EXPECT_EQ(info.Level, 1);
  EXPECT_TRUE(info.EnemyHpMap.empty());
  EXPECT_FLOAT_EQ(info.NowLevelFightValuePercent(), 0.75f);
  info.Level = 15;
  EXPECT_FLOAT_EQ(info.NowLevelFightValuePercent(), 1.0f) << "past the table";
  // The list holds two opponents, so index 15 is missing too; the level limit alone makes the
  // answer false.
  EXPECT_FALSE(data.NeedQueryEnemy()) << "the run is over";
  info.PlayerHpMap["2"] = 30;
  info.DayReset("2024/3/10");
  EXPECT_EQ(info.Day, "2024/3/10");
  EXPECT_EQ(info.Level, 0);
  EXPECT_TRUE(info.PlayerHpMap.empty());
}

}  // namespace
