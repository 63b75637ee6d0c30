#include "battle/characters/CharacterDamageControl.h"
#include "battle/characters/MissileControl.h"
#include "battle/characters/testing/MissileFixture.h"
#include "battle/hud/ComboHitControl.h"
#include "battle/hud/testing/HPBarFixture.h"
#include "battle/model/BattleRandom.h"
#include "battle/model/DamageInfo.h"
#include "battle/model/HitCRTStaticData.h"
#include "battle/model/StageMissionControl.h"
#include "engine/core/GameObject.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using hpbar_testing::HPBarTest;

ComboHitControl* MakeCounter() {
  engine::GameObject* go = engine::GameObject::Create("ComboHit");
  engine::GameObject* group = engine::GameObject::Create("Combo");
  group->transform()->SetParent(go->transform(), false);
  engine::GameObject* value = engine::GameObject::Create("Value");
  value->transform()->SetParent(group->transform(), false);
  engine::GameObject* info = engine::GameObject::Create("Info");
  info->transform()->SetParent(go->transform(), false);
  auto* combo = go->AddComponent<ComboHitControl>();
  combo->ComboObject = group;
  combo->ComboValue = value->AddComponent<engine::Text>();
  combo->ComboHitCriInfo = info->AddComponent<engine::Text>();
  return combo;
}

// The counter as the HUD carries it.
class Combo : public HPBarTest {
 protected:
  void SetUp() override {
    HPBarTest::SetUp();
    ASSERT_TRUE(PublicVariableStaticData::InitStaticData("VARIABLE,VALUE,SValue,Comment\nComboHitTime,2,,\n", true));
    battle->StageMissionControl = std::make_shared<StageMissionControl>();
    combo = MakeCounter();
    Frames(1);
  }
  ComboHitControl* combo = nullptr;
};

TEST_F(Combo, HitsWithinTheComboTimeGrowItAndAPauseEndsIt) {
  EXPECT_EQ(ComboHitControl::Instance(), combo);
  EXPECT_FALSE(combo->ComboObject->activeSelf());
  EXPECT_FALSE(combo->ComboHitCriInfo->gameObject()->activeSelf());
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(combo->ComboHit(i == 3 ? "Nice" : ""), i);
    Frames(6);
  }
  EXPECT_EQ(combo->NowHitCount(), 5);
  EXPECT_EQ(combo->ComboValue->text, "5");
  EXPECT_TRUE(combo->ComboObject->activeSelf());
  EXPECT_EQ(battle->StageMissionControl->Hit, 5);

  Frames(121);
  EXPECT_EQ(combo->NowHitCount(), 0);
  EXPECT_FALSE(combo->ComboObject->activeSelf());
  EXPECT_EQ(combo->ComboHit("Again"), 1);
  EXPECT_EQ(combo->ComboValue->text, "1");
  EXPECT_EQ(combo->ComboHitCriInfo->text, "Again");
  EXPECT_EQ(battle->StageMissionControl->Hit, 5) << "the best combo stays";

  // A hidden counter keeps its combo: the close wait stops with it.
  combo->gameObject()->SetActive(false);
  Frames(180);
  combo->gameObject()->SetActive(true);
  EXPECT_EQ(combo->NowHitCount(), 1);
  engine::Destroy(combo->gameObject());
  Frames(1);
  EXPECT_EQ(ComboHitControl::Instance(), nullptr);
}

// The hero's missiles against a monster, with the combo table's texts.
class ComboDamage : public missile_testing::MissileTest {
 protected:
  void SetUp() override {
    MissileTest::SetUp();
    ASSERT_TRUE(PublicVariableStaticData::InitStaticData(
        std::string(missile_testing::kPublicRows) + "ComboHitTime,2,,\n", true));
    ASSERT_TRUE(HitCRTStaticData::InitStaticData("HitCount,Status_ID,HitText\n2,,UI_Combo_Good\n5,,UI_Combo_Great\n",
                                                 true));
    hero = Fighter("Hero", "39003", CampEnum::PLAYER_CAMP, {0, 0, -20});
    monster = Fighter("Monster", "39003", CampEnum::ENEMY_CAMP, {0, 0, 0});
    monster->CharacterData->DirectSetHP(1000000);
    battle->MainPlayerControl = hero;
    combo = MakeCounter();
    Frames(1);
  }
  void TearDown() override {
    HitCRTStaticData::ClearStaticData();
    MissileTest::TearDown();
  }

  std::shared_ptr<DamageInfo> HitBy(CharacterControl* owner, CharacterControl* target) {
    target->CharacterAnimatorControl()->InvincibilityTime = -1;
    // Far above, so that only this call makes it strike.
    MissileControl* missile = Launch("M_Still", {0, 40, 0}, owner, "S_HIT");
    BattleRandom::ScriptDraws({0.999, 0.999});
    return target->CharacterDamageControl->OnMissileHit(missile, nullptr);
  }

  CharacterControl* hero = nullptr;
  CharacterControl* monster = nullptr;
  ComboHitControl* combo = nullptr;
};

TEST_F(ComboDamage, TheHerosHitsAreNumberedWithinTheComboAndGrowTheCounter) {
  for (int i = 1; i <= 3; ++i) {
    std::shared_ptr<DamageInfo> info = HitBy(hero, monster);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->HitCount, i);
    EXPECT_EQ(combo->NowHitCount(), i);
    Frames(6);
  }
  EXPECT_EQ(combo->ComboHitCriInfo->text, "UI_Combo_Great") << "the row whose range holds 3";

  // The monster's hits on the hero are numbered but counted nowhere.
  std::shared_ptr<DamageInfo> back = HitBy(monster, hero);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->HitCount, 4);
  EXPECT_EQ(combo->NowHitCount(), 3);

  // A hidden counter counts nothing.
  combo->gameObject()->SetActive(false);
  ASSERT_NE(HitBy(hero, monster), nullptr);
  EXPECT_EQ(combo->NowHitCount(), 3);
}

}  // namespace
