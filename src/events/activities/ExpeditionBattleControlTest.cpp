/*
 * Tests the HP conversion and the outcome rules on a controller driven by hand. The fixture points
 * it at a local record, and the tests fill Enemys, Players and EnemyCount themselves where a
 * battle would use ProcessInit. Time is passed straight to CheckOutcome, and results are read back
 * from the record's damage maps.
 */
#include "events/activities/ExpeditionBattleControl.h"

#include "app/testing/AppTestFixture.h"
#include "battle/characters/CharacterControl.h"
#include "engine/core/GameObject.h"
#include "hero/model/CharacterData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace {

using Expedition::ExpeditionInfo;

// Bare combatants: a hero id and its HP out of a maximum of 1000.
class ExpeditionBattleTest : public app_testing::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    control = engine::GameObject::Create("Level")->AddComponent<ExpeditionBattleControl>();
    control->ExpeditionData = &data;
    // Makes a check at time 0 due, whatever the clock read when the component was added.
    control->LastUpdateTime = 0;
  }

  // With a maximum of 1000, ten HP are one percent: 700 HP reads back as damage 30, and 250 as 75.
  CharacterControl* Hero(const std::string& id, int64_t hp) {
    auto* hero = engine::GameObject::Create("Hero" + id)->AddComponent<CharacterControl>();
    hero->CharacterData = std::make_shared<CharacterData>();
    hero->CharacterData->StaticID = id;
    hero->CharacterData->Attr.AttributeStaticData().MAX_HP = 1000;
    hero->CharacterData->DirectSetHP(hp);
    return hero;
  }

  Expedition::ExpeditionData data;
  ExpeditionBattleControl* control = nullptr;
};

TEST(ExpeditionHP, SetDamageHPTakesTheFloatShareOfTheMaximumTruncatedInto32Bits) {
  struct Case {
    int64_t max;
    int32_t damage;
    int64_t expected;
  };
  // Damage 50 checks truncation, as 5000.5 becomes 5000. The maximum of a million million
  // overflows 32 bits and is held at the upper limit, and damage 200 makes the rate -1, which is
  // held at the lower one.
  for (const Case& c : {Case{10'001, 0, 10'001}, Case{10'001, 100, 0}, Case{10'001, 50, 5000},
                        Case{1'000'000'000'000, 0, INT32_MAX}, Case{1'000'000'000'000, 200, INT32_MIN}}) {
    CharacterData hero;
    hero.Attr.AttributeStaticData().MAX_HP = c.max;
    ExpeditionBattleControl::SetDamageHP(hero, c.damage);
    EXPECT_EQ(hero.NowHP(), c.expected) << c.damage << " on " << c.max;
  }
}

TEST_F(ExpeditionBattleTest, AnOpponentWithEveryHeroDeadSpawnsNothingAndTheFirstCheckWins) {
  AccountData enemy;
  RoleData one;
  one.StaticID = "1";
  RoleData three;
  three.StaticID = "3";
  enemy.RoleMap.Set("1", one);
  enemy.RoleMap.Set("3", three);
  data.Info.EnemyHpMap = {{"1", 100}, {"3", 100}};
  EXPECT_TRUE(control->HeroesToSpawn(enemy).empty());
  data.Info.EnemyHpMap["3"] = 99;
  ASSERT_EQ(control->HeroesToSpawn(enemy).size(), 1u) << "a hero with HP left is spawned";

  // The count ProcessInit leaves when nobody is to be spawned. The empty Enemys list then passes
  // the arrival test and counts as all dead.
  control->EnemyCount = 0;
  control->Players = {Hero("2", 700)};
  control->CheckOutcome(0.5f);
  ASSERT_TRUE(control->IsEnded());
  EXPECT_EQ(data.Info.PlayerHpMap.at("2"), 30) << "won: the player keeps its present damage";
  EXPECT_EQ(data.Info.EnemyHpMap.at("1"), 100) << "opponents not spawned keep their entries";
  EXPECT_EQ(data.Info.EnemyHpMap.at("3"), 99);
}

TEST_F(ExpeditionBattleTest, TheCheckWaitsForEveryOpponentAndRunsOnceASecondWithTheWinTestFirst) {
  control->EnemyCount = 2;
  CharacterControl* player = Hero("2", 1000);
  control->Enemys = {Hero("1", 0)};
  control->Players = {player};
  // One of two has arrived, so the call returns without moving the due time, and the next call at
  // 0.0 still checks.
  control->CheckOutcome(0.0f);
  EXPECT_FALSE(control->IsEnded()) << "one opponent still on its way";

  CharacterControl* second = Hero("3", 10);
  control->Enemys.emplace_back(second);
  // This check does run and moves the due time to 1.0, which is why the call at 0.5 changes
  // nothing although both sides are dead by then.
  control->CheckOutcome(0.0f);
  EXPECT_FALSE(control->IsEnded()) << "both sides stand";
  second->CharacterData->DirectSetHP(0);
  player->CharacterData->DirectSetHP(0);
  control->CheckOutcome(0.5f);
  EXPECT_FALSE(control->IsEnded()) << "within the second";
  control->CheckOutcome(1.0f);
  ASSERT_TRUE(control->IsEnded());
  EXPECT_EQ(data.Info.EnemyHpMap, (Expedition::HpMap{{"1", 100}, {"3", 100}})) << "both sides dead at one check: won";
  // The winner's present damage is written, and at 0 HP that is 100.
  EXPECT_EQ(data.Info.PlayerHpMap.at("2"), 100);
}

TEST_F(ExpeditionBattleTest, TimeUpLosesMarksEveryPlayerDeadAndKeepsTheOpponentsPresentDamage) {
  control->EnemyCount = 2;
  control->Enemys = {Hero("1", 1000), Hero("3", 250)};
  control->Players = {Hero("2", 900), Hero("7", 1000)};
  // Stands for a hero who died in an earlier battle and was not spawned, so the ending must leave
  // the entry alone.
  data.Info.EnemyHpMap = {{"5", 100}};
  ExpeditionBattleControl::Policy policy(control);
  policy.OnPlayerDead();
  policy.OnWaveFail(MissionComplateType::Fail_Dead);
  policy.OnWaveCompleted();
  EXPECT_FALSE(control->IsEnded()) << "the level's other endings are not the expedition's";
  policy.OnTimeUp();
  ASSERT_TRUE(control->IsEnded());
  EXPECT_EQ(data.Info.PlayerHpMap, (Expedition::HpMap{{"2", 100}, {"7", 100}}));
  EXPECT_EQ(data.Info.EnemyHpMap, (Expedition::HpMap{{"1", 0}, {"3", 75}, {"5", 100}}));
  // At 5.0 the arrival and due-time tests would both pass, so only the ended flag holds this call
  // back.
  control->CheckOutcome(5.0f);
  policy.OnTimeUp();
  EXPECT_EQ(data.Info.PlayerHpMap.at("2"), 100) << "one ending only";
}

}  // namespace
