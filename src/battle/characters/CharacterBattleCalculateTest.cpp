/*
 * Checks the damage rate against a stepped game clock, and the hit counters of attacker and target
 * with the battle's statistics switch off and then on.
 */
#include "battle/characters/CharacterBattleCalculate.h"

#include "battle/characters/testing/CombatantFixture.h"
#include "battle/model/DamageInfo.h"

#include <gtest/gtest.h>

namespace {

using combatant_testing::CombatantTest;

using CharacterBattleCalculateTest = CombatantTest;

TEST_F(CharacterBattleCalculateTest, DpsDividesByAtLeastOneSecond) {
  // Moves the clock off zero first, so the test also shows that time is measured from
  // construction.
  Frames(20, 0.1f);
  CharacterBattleCalculate stats;
  stats.DamageSum = 300;
  // Only 0.25 seconds have passed, so the divisor is raised to 1 and the rate equals the sum.
  Frames(5, 0.05f);
  EXPECT_FLOAT_EQ(stats.DPS(), 300);
  // 2.75 seconds more make 3 in total: 300 / 3 = 100.
  Frames(11, 0.25f);
  EXPECT_NEAR(stats.DPS(), 100, 0.01f);
  stats.Clear();
  EXPECT_EQ(stats.DamageSum, 0);
  EXPECT_FLOAT_EQ(stats.CountElapsedTime(), 0);
}

TEST_F(CharacterBattleCalculateTest, CountsHitsOnBothSidesOnlyWhileTheSwitchIsOn) {
  BattleStageControl* battle = MakeBattle();
  CharacterControl* hero = SetUpCombatant("Hero", "39003");
  CharacterControl* slime = SetUpCombatant("Slime", "M_SLIME", CampEnum::ENEMY_CAMP);
  DamageInfo hit;
  hit.SetSourceCharacter(engine::Ref<engine::Component>(hero));
  hit.Damage = 100;
  hit.IsCriticalHit = true;
  CharacterBattleCalculate::ProcessBattleCalculate(*slime, hit);
  EXPECT_EQ(hero->CharacterBattleCalculate().HitCount, 0) << "the switch is off";

  battle->IsBattleCalculate = true;
  CharacterBattleCalculate::ProcessBattleCalculate(*slime, hit);
  hit.Damage = 300;
  CharacterBattleCalculate::ProcessBattleCalculate(*slime, hit);
  // A plain hit raises HitCount and DamageSum (100 + 300 + 50 = 450) but leaves the critical mean
  // at 200.
  hit.IsCriticalHit = false;
  hit.Damage = 50;
  CharacterBattleCalculate::ProcessBattleCalculate(*slime, hit);

  const CharacterBattleCalculate& dealt = hero->CharacterBattleCalculate();
  EXPECT_EQ(dealt.HitCount, 3);
  EXPECT_EQ(dealt.CriticalCount, 2);
  EXPECT_FLOAT_EQ(dealt.CriticalDmgAvg, 200);
  EXPECT_EQ(dealt.DamageSum, 450);
  EXPECT_EQ(slime->CharacterBattleCalculate().HitByCount, 3);
  EXPECT_EQ(slime->CharacterBattleCalculate().CriticalByCount, 2);
}

}  // namespace
