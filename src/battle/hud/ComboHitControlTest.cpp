/*
 * Tests the combo counter twice over. The first fixture calls ComboHit directly and checks the
 * growth, the time limit and the best combo. The second sends missile hits through the damage code
 * and checks the number each hit carries, whether the counter grows, and which text and status the
 * combo table adds. A hit's number and the counter are checked apart, because a hit can be
 * numbered without being counted.
 */
#include "battle/characters/CharacterDamageControl.h"
#include "battle/characters/CharacterStatusControl.h"
#include "battle/characters/MissileControl.h"
#include "battle/characters/PetFollowControl.h"
#include "battle/characters/testing/MissileFixture.h"
#include "battle/hud/ComboHitControl.h"
#include "battle/hud/testing/HPBarFixture.h"
#include "battle/model/BattleRandom.h"
#include "battle/model/DamageInfo.h"
#include "battle/model/HitCRTStaticData.h"
#include "battle/model/StageMissionControl.h"
#include "battle/model/StatusData.h"
#include "engine/core/GameObject.h"
#include "items/model/ItemData.h"
#include "pets/model/PetClassRefrenceStaticData.h"
#include "pets/model/PetData.h"
#include "pets/model/PetLevelRefrenceStaticData.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using hpbar_testing::HPBarTest;

// Remembers the id of every status given to its combatant.
class GivenStatus : public CharacterStatusControl {
 public:
  // Static, so a test can read it without reaching for the component. It outlives each test and
  // has to be cleared before use.
  static inline std::vector<std::string> given;
  bool AddStatusNoNetSync(std::shared_ptr<StatusData> inStatus) override {
    given.push_back(inStatus->StatusStaticID);
    return CharacterStatusControl::AddStatusNoNetSync(std::move(inStatus));
  }
};

// Builds the counter's objects. The info text sits beside the combo group, not under it, so hiding
// the group does not hide the info and each needs its own check.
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
    // ComboHit reports the combo only when the battle has a mission control.
    battle->StageMissionControl = std::make_shared<StageMissionControl>();
    combo = MakeCounter();
    // One frame lets Start run, which hides the counter.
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

  // These frames must outlast the ComboHitTime of 2 s set above, counted from the last hit.
  Frames(121);
  EXPECT_EQ(combo->NowHitCount(), 0);
  EXPECT_FALSE(combo->ComboObject->activeSelf());
  EXPECT_EQ(combo->ComboHit("Again"), 1);
  EXPECT_EQ(combo->ComboValue->text, "1");
  EXPECT_EQ(combo->ComboHitCriInfo->text, "Again");
  EXPECT_EQ(battle->StageMissionControl->Hit, 5) << "the best combo stays";

  // A hidden counter keeps its combo: the close wait stops with it.
  combo->gameObject()->SetActive(false);
  // More frames than ended the combo above, so a wait still running would have reset the count.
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
    // A count takes the text of the next higher row: 3 lies in 2 <= 3 < 5 and gets the row of 5.
    // The first row serves only as the lower bound.
    ASSERT_TRUE(HitCRTStaticData::InitStaticData("HitCount,Status_ID,HitText\n2,,UI_Combo_Good\n5,,UI_Combo_Great\n",
                                                 true));
    GivenStatus::given.clear();
    hero = MakeCombatant<CharacterSkillControl, GivenStatus>("Hero");
    hero->Init(Data("39003"), CampEnum::PLAYER_CAMP, true);
    hero->transform()->SetPosition({0, 0, -20});
    battle->AddCharacter(hero);
    monster = Fighter("Monster", "39003", CampEnum::ENEMY_CAMP, {0, 0, 0});
    // Enough health for the monster to outlast the many hits of a test.
    monster->CharacterData->DirectSetHP(1000000);
    // Makes the hero the controlled character, whose hits are the ones the counter takes.
    battle->MainPlayerControl = hero;
    combo = MakeCounter();
    Frames(1);
  }
  void TearDown() override {
    // The table is static, so its rows would otherwise carry over into later tests.
    HitCRTStaticData::ClearStaticData();
    MissileTest::TearDown();
  }

  std::shared_ptr<DamageInfo> HitBy(CharacterControl* owner, CharacterControl* target,
                                    std::string_view skill = "S_HIT") {
    // The same target is hit again and again, so invincibility left from an earlier hit must not
    // block this one.
    target->CharacterAnimatorControl()->InvincibilityTime = -1;
    // Far above, so that only this call makes it strike.
    MissileControl* missile = Launch("M_Still", {0, 40, 0}, owner, skill);
    // Fixes the next two draws, so the hit's result does not hang on chance.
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
  // The number is the standing combo of 3 plus one, although this hit leaves the counter at 3.
  EXPECT_EQ(back->HitCount, 4);
  EXPECT_EQ(combo->NowHitCount(), 3);

  // A hidden counter counts nothing.
  combo->gameObject()->SetActive(false);
  ASSERT_NE(HitBy(hero, monster), nullptr);
  EXPECT_EQ(combo->NowHitCount(), 3);
}

// The shipped table's counts, each row with a status of its own: a new count
// k with c(i-1) <= k < c(i) takes the text and the status of row i; counts
// below the first row and from the last on take neither.
TEST_F(ComboDamage, ACountedHitTakesTheTextAndStatusOfTheRowItsNewCountLooksUp) {
  LoadTable<StatusStaticData>("ID,STACK_TYPE,PERIOD\nST_GOOD,51,10\nST_GREAT,52,10\nST_EXCELLENT,53,10\n");
  ASSERT_TRUE(HitCRTStaticData::InitStaticData(
      "HitCount,Status_ID,HitText\n10,ST_GOOD,UI_Combo_Good\n30,ST_GREAT,UI_Combo_Great\n"
      "60,ST_EXCELLENT,UI_Combo_Excellent\n",
      true));
  struct Case {
    int32_t count;
    const char* text;
    std::vector<std::string> given;
  };
  // The counts stand at both ends of each range: 10 and 29 take the row of 30, 30 and 59 the row
  // of 60. 9 and 60 lie just outside and take nothing.
  const Case cases[] = {
      {9, "", {}},
      {10, "UI_Combo_Great", {"ST_GREAT"}},
      {29, "UI_Combo_Great", {"ST_GREAT"}},
      {30, "UI_Combo_Excellent", {"ST_EXCELLENT"}},
      {59, "UI_Combo_Excellent", {"ST_EXCELLENT"}},
      {60, "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    // Set one below, so the next hit brings the wanted count: 29 becomes 30, which takes the row
    // of 60.
    combo->ComboNumber = c.count - 1;
    // Drops the statuses of the previous case, so the comparison sees this hit's alone.
    GivenStatus::given.clear();
    std::shared_ptr<DamageInfo> info = HitBy(hero, monster);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->HitCount, c.count);
    EXPECT_EQ(combo->NowHitCount(), c.count);
    EXPECT_EQ(combo->ComboHitCriInfo->text, c.text);
    EXPECT_EQ(GivenStatus::given, c.given);
  }
}

// With a pet, neither the pet's normal attack nor a hit below 2 is numbered
// or counted; without one, every hit is numbered.
TEST_F(ComboDamage, WithAPetOnlyTheHerosOwnHitsOfTwoOrMoreAreNumbered) {
  std::string skills(combatant_testing::kSkillTable);
  skills += missile_testing::kSkillRows;
  // The pet's skill needs a row here and a trigger row below that launches M_Still, the missile
  // HitBy uses.
  skills += "S_PET,5,,,,,,,,,,,,\n";
  LoadTable<SkillStaticData>(skills);
  ASSERT_TRUE(SkillTriggerStaticData::InitStaticData(
      std::string(missile_testing::kTriggerRows) + "S_PET,1,M_Still,,,,,100,,,,,,,,\n", true));
  ASSERT_TRUE(PetClassRefrenceStaticData::InitStaticData("ID,Class,NowStars\nP1,0,1\n", true));
  ASSERT_TRUE(PetLevelRefrenceStaticData::InitStaticData(
      "ID,Level,SkillStatus,NormalSkillID,NormalSkillConstant\nP1,1,PS_1,S_PET,100\n", true));
  // The pet's id leads to the level row above, which names S_PET as its normal attack. The pet is
  // equipped for all the cases, so those without a pet lack only the follower object.
  ItemData pet;
  pet.PetData = std::make_shared<PetData>();
  pet.PetData->PetID = "P1";
  hero->CharacterData->EquipingPet = pet;
  // Makes sure the lookup works; otherwise S_PET would be an ordinary skill and the pet case would
  // prove nothing.
  ASSERT_EQ(hero->CharacterData->PetNormalAttackSkillID(), "S_PET");

  struct Case {
    const char* what;
    bool withPet;
    const char* skill;
    bool numbered;
    bool counted;
  };
  // The order matters: the follower is set up by the first case with a pet and stays, so the cases
  // without one come first.
  const Case cases[] = {
      {"no pet, a hit of 0", false, "S_ZERO", true, false},
      {"no pet, the pet skill's hit", false, "S_PET", true, true},
      {"the pet's normal attack", true, "S_PET", false, false},
      {"a hit of 0", true, "S_ZERO", false, false},
      {"the hero's hit", true, "S_HIT", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.withPet && !hero->PetControlObject) {
      auto* follower = engine::GameObject::Create("Pet")->AddComponent<PetFollowControl>();
      follower->SetMaster(hero->gameObject());
      hero->PetControlObject = follower;
    }
    // From 4, a numbered hit carries 5 and an unnumbered one 0, while the counter goes to 5 or
    // stays at 4. The hit of 0 without a pet thus carries 5 and leaves 4.
    combo->ComboNumber = 4;
    std::shared_ptr<DamageInfo> info = HitBy(hero, monster, c.skill);
    ASSERT_NE(info, nullptr);
    // Confirms that the damage falls on the intended side of the limit of 2 before the numbers are
    // judged.
    if (std::string_view(c.skill) == "S_ZERO") {
      ASSERT_EQ(info->Damage, 0);
    } else {
      ASSERT_GE(info->Damage, 2);
    }
    EXPECT_EQ(info->HitCount, c.numbered ? 5 : 0);
    EXPECT_EQ(combo->NowHitCount(), c.counted ? 5 : 4);
  }
}

}  // namespace
