/*
 * Checks the pet's attack timing, class limit, skill, missile delay and wandering offset by
 * stepping a small battle through frames of known length. The fixture loads tiny tables, then
 * makes the battle and an enemy target that the tests share. A test equips its heroes through
 * HeroWithPet, names the main player and runs one frame so that Start can find the master. From
 * there it calls the pet directly or lets frames pass, and reads the stage mission's counters, the
 * hero's statuses or the live missiles.
 */
#include "battle/characters/PetFollowControl.h"

#include "battle/characters/MissileControl.h"
#include "battle/characters/testing/CombatantFixture.h"
#include "battle/characters/testing/MissileFixture.h"
#include "battle/scene/HelpersControl.h"
#include "foundation/core/MathHelper.h"
#include "items/model/ItemData.h"
#include "pets/model/PetData.h"
#include "pets/model/PetFateStaticData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Pet P1 at love level 1: automatic attack P_ATK (trigger 0 fires missile
// "M"), skill status ST_PET, one fate adding ST_FATE. Pets attack every 3 s
// from class 2.
constexpr std::string_view kPetLevels =
    "ID,Level,SkillStatus,NormalSkillID\n"
    "P1,1,ST_PET,P_ATK\n"
    "P2,1,,P_ATK\n";
// AttackStep waits for the 3 and PetNormalAttack compares the pet's class with the 2, so
// HeroWithPet's default class 2 just passes and class 1 is refused.
constexpr std::string_view kPublic =
    "VARIABLE,VALUE,SValue,Comment\n"
    "PetAttackTime,3,,\n"
    "OpenLevel_PetFight,2,,\n";
constexpr std::string_view kSkills =
    "ID,PROPERTY,ANIMATON_FIRE,USING_TIME\n"
    "P_ATK,5,GolemKing_Attack01,0.5\n";
constexpr std::string_view kTriggers =
    "SKILL_ID,INDEX,MISSILE_NAME\n"
    "P_ATK,0,M\n";
constexpr std::string_view kStatuses =
    "ID,STACK_TYPE,PERIOD\n"
    "ST_PET,11,10\n"
    "ST_FATE,12,10\n";
constexpr std::string_view kFates =
    "FateID,PetID,PartnerID,Class,Awakening,SkillStatus\n"
    "F1,P1,,0,,ST_FATE\n";

class BattlePet : public combatant_testing::CombatantTest {
 protected:
  void SetUp() override {
    CombatantTest::SetUp();
    ASSERT_TRUE(PetLevelRefrenceStaticData::InitStaticData(kPetLevels, true));
    ASSERT_TRUE(PublicVariableStaticData::InitStaticData(kPublic, true));
    LoadTable<SkillStaticData>(kSkills);
    ASSERT_TRUE(SkillTriggerStaticData::InitStaticData(kTriggers, true));
    LoadTable<StatusStaticData>(kStatuses);
    ASSERT_TRUE(PetFateStaticData::InitStaticData(kFates, true));
    battle = MakeBattle();
    target = SetUpCombatant("Slime", "M_SLIME", CampEnum::ENEMY_CAMP);
  }
  // The scripted random numbers are cleared here, so that the draws set by one test do not reach
  // the next.
  void TearDown() override {
    PetFateStaticData::ClearStaticData();
    MathHelper::ClearScript();
    CombatantTest::TearDown();
  }

  // A hero with the pet equipped and its follower beside it.
  CharacterControl* HeroWithPet(const std::string& name, const std::string& petID = "P1", int petClass = 2) {
    CharacterControl* hero = SetUpCombatant(name, "39003");
    ItemData item;
    item._id = "pet-" + name;
    item.PetData = std::make_shared<PetData>();
    item.PetData->PetID = petID;
    item.PetData->Class = petClass;
    // The item is copied but its PetData is a shared pointer, so hero and item refer to the same
    // pet data.
    hero->CharacterData->EquipingPet = item;
    hero->CharacterData->PetFateData.emplace();
    hero->CharacterData->PetFateData->PetFateMap[petID] = {"F1"};
    auto* pet = engine::GameObject::Create(name + "Pet")->AddComponent<PetFollowControl>();
    // Has to come before the test's next frame, in which Start reads MasterObject.
    pet->SetMaster(hero->gameObject());
    hero->PetControlObject = pet;
    return hero;
  }
  int Attacks() const { return battle->StageMissionControl->PetNormalAttackTimes; }

  BattleStageControl* battle = nullptr;
  CharacterControl* target = nullptr;
};

TEST_F(BattlePet, OnlyTheControlledHerosPetAttacksItsTargetEveryInterval) {
  CharacterControl* hero = HeroWithPet("Hero");
  CharacterControl* other = HeroWithPet("Other");
  // Set before the first frame, since Start hooks the camera only for the main player's pet;
  // AttackStep compares with it again in later frames.
  battle->MainPlayerControl = hero;
  Frames(1);
  // Both pets get the same target, so the main player check is all that keeps the second one from
  // adding to the count.
  hero->PetControlObject->OnFocusChange(target);
  other->PetControlObject->OnFocusChange(target);

  // Frames of 0.125 s add up exactly: the 24th reaches 3 s.
  Frames(23, 0.125f);
  EXPECT_EQ(Attacks(), 0);
  Frames(1, 0.125f);
  EXPECT_EQ(Attacks(), 1) << "3 s of frame time, and only the controlled hero's pet";
  Frames(23, 0.125f);
  EXPECT_EQ(Attacks(), 1) << "counted again from 0 after the attack";
  Frames(1, 0.125f);
  EXPECT_EQ(Attacks(), 2);

  hero->PetControlObject->OnFocusChange(nullptr);
  EXPECT_EQ(hero->PetControlObject->_MotionState, PetFollowControl::MotionState::Idle);
  // 40 frames of 0.125 s are 5 s, long enough for another attack if the pet still had a target.
  Frames(40, 0.125f);
  EXPECT_EQ(Attacks(), 2) << "no target, no attacks";
}

TEST_F(BattlePet, APetBelowTheFightingClassOrOfAHelperDoesNotAttack) {
  CharacterControl* hero = HeroWithPet("Hero", "P1", 1);
  battle->MainPlayerControl = hero;
  Frames(1);
  // Called directly, past the timer, so the class limit alone decides.
  hero->PetControlObject->PetNormalAttack(target);
  EXPECT_EQ(Attacks(), 0);

  CharacterControl* helper = HeroWithPet("Helper");
  auto* helpers = battle->gameObject()->AddComponent<HelpersControl>();
  battle->HelpersControl = helpers;
  helpers->Helpers.emplace_back(helper);
  engine::GameObject* pet = helper->PetControlObject->gameObject();
  // The helper check sits in OnEnable, so the pet is switched off and on once the helper is in the
  // list.
  pet->SetActive(false);
  pet->SetActive(true);
  EXPECT_FALSE(pet->activeSelf()) << "helpers fight without a visible pet";
}

TEST_F(BattlePet, ThePetSkillAddsItsFateStatusesAndCoolsDownAndARoomHeroWaitsForTheRoom) {
  // A cooldown of 20 s outlasts the test, so the second OnPetSkill has to fail.
  CombatantServices::Current().PetSkillCD = [](std::string_view) { return std::optional<float>(20.0f); };
  CharacterControl* hero = HeroWithPet("Hero");
  battle->MainPlayerControl = hero;
  Frames(1);
  PetFollowControl& pet = *hero->PetControlObject;
  ASSERT_TRUE(pet.OnPetSkill());
  const auto& held = hero->CharacterData->StatusMap;
  EXPECT_EQ(held.size(), 2u) << "the pet's status and its fate's";
  EXPECT_FALSE(pet.OnPetSkill()) << "cooling down";
  const int32_t* uses = battle->StageMissionControl->PetSkillTimesMap.get("ST_PET");
  ASSERT_NE(uses, nullptr);
  EXPECT_EQ(*uses, 1);

  CharacterControl* remote = HeroWithPet("Remote");
  // The room's skill part, counting the pet skills it is asked to send.
  struct CountingSkillPart : GNetSkillCharacter {
    // Only counts and sends no answer, so ProcessPetSkill does not run for the remote hero and its
    // status map must stay empty.
    void CmdPetSkill() override { ++sent; }
    int sent = 0;
  };
  auto* net = remote->gameObject()->AddComponent<GNetCharacter>();
  auto* part = remote->gameObject()->AddComponent<CountingSkillPart>();
  net->NetSkillCharacter = part;
  // OnPetSkill takes the room path once both links are set: the hero's GNetCharacter and that
  // one's NetSkillCharacter.
  remote->GNetCharacter = net;
  Frames(1);
  ASSERT_TRUE(remote->PetControlObject->OnPetSkill());
  EXPECT_EQ(part->sent, 1);
  EXPECT_TRUE(remote->CharacterData->StatusMap.empty()) << "the room's answer adds them";
  // The cooldown starts with the request, before the room has answered.
  EXPECT_GT(remote->CharacterSkillControl->GetCooldownTime(CooldownTimeType::PetSkill, "ST_PET"), 0.0f);

  // P2 has an empty SkillStatus in the level table, which counts as no skill.
  CharacterControl* plain = HeroWithPet("Plain", "P2");
  Frames(1);
  EXPECT_FALSE(plain->PetControlObject->OnPetSkill()) << "a pet without a skill";
}

TEST_F(BattlePet, TheMissileLeavesFourTenthsOfASecondAfterTheAttackAndNeverAtTheDead) {
  // Speed 0 and a life of 30 s keep the first missile in the scene, so the later count of 1 means
  // that no second one was fired.
  WriteContent("Missile/M.prefab", missile_testing::MissileTemplate("M", R"("Speed": 0, "LiveTime": 30)"));
  // The scene's template cache lives on the main canvas.
  auto* canvas = engine::GameObject::Create("Canvas")->AddComponent<CanvasControl>();
  canvas->IsSingleton = true;
  CharacterControl* hero = HeroWithPet("Hero");
  battle->MainPlayerControl = hero;
  Frames(1);
  auto fired = [] {
    size_t live = 0;
    // Missile objects that are inactive in the scene are left out of the count.
    for (const MissileControl* missile : engine::GameObject::FindObjectsOfType<MissileControl>())
      if (missile->gameObject()->activeInHierarchy()) ++live;
    return live;
  };
  hero->PetControlObject->PetNormalAttack(target);
  EXPECT_EQ(hero->PetControlObject->_MotionState, PetFollowControl::MotionState::Attacking);
  // Three frames make 0.375 s, just short of the 0.4 s delay.
  Frames(3, 0.125f);
  EXPECT_EQ(fired(), 0u) << "0.375 s";
  ASSERT_TRUE(Until([&] { return fired() == 1u; }, 30));
  EXPECT_EQ(Attacks(), 1);

  target->CharacterData->DirectSetHP(0);
  hero->PetControlObject->PetNormalAttack(target);
  // One second is well past the delay, so a missile at the dead target would have appeared by now.
  Frames(8, 0.125f);
  EXPECT_EQ(fired(), 1u) << "a dead target draws no missile";
  // These stores are static and would carry this test's missiles into the next one.
  MissileControl::s_MissileControlMap.clear();
  MissileControl::ClearAllCache();
}

TEST_F(BattlePet, TheWanderingOffsetIsPushedAwayFromZero) {
  CharacterControl* hero = HeroWithPet("Hero");
  battle->MainPlayerControl = hero;
  // The draws are used in the order x, z, y: 0 becomes 0.5, -1 becomes -1.5, and 0.6 is the
  // height, which is not pushed.
  MathHelper::ScriptRandomFloat({0.0f, -1.0f, 0.6f});
  Frames(1);
  // 25 frames make 3.125 s, just over the 3 s before the first offset is drawn.
  Frames(25, 0.125f);
  const engine::Vector3 offset = hero->PetControlObject->LocalRandPos;
  EXPECT_FLOAT_EQ(offset.x, 0.5f) << "a draw of 0 gives +0.5";
  EXPECT_FLOAT_EQ(offset.z, -1.5f);
  EXPECT_FLOAT_EQ(offset.y, 0.6f);
}

}  // namespace
