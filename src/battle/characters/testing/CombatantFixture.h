#pragma once

#include "app/MiscSetting.h"
#include "app/testing/AppTestFixture.h"
#include "battle/characters/CharacterControl.h"
#include "battle/characters/CombatantServices.h"
#include "battle/model/SkillStaticData.h"
#include "battle/model/SkillTriggerStaticData.h"
#include "battle/model/StatusStaticData.h"
#include "battle/model/testing/BattleModelFixture.h"
#include "battle/scene/BattleComponents.h"
#include "battle/scene/BattleStageControl.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Renderer.h"
#include "engine/testing/ShippedContent.h"
#include "foundation/effects/PrefabCacheControl.h"
#include "hero/model/AttributeStaticData.h"
#include "hero/model/CharacterData.h"
#include "hero/model/CharacterStaticData.h"
#include "pets/model/PetLevelRefrenceStaticData.h"
#include "tables/catalogue/PublicVariableStaticData.h"
#include "tables/catalogue/SceneStaticData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

namespace combatant_testing {

// The design tables a combatant reads in these tests.
//   39003     the teaching stage's hero: run 6, walk 2, attack speed 1, power-up
//             and dash skills, MAX_HP 2000, friction 0.5
//   H_NOTURN  attack speed 0
//   H_BIG     MAX_HP 10^12
//   M_SLIME   a monster; M_PART a fixed part of a linked monster
// Skills play clips of the shipped character state machine; GolemKing_Attack01
// is 1 s long, so USING_TIME 0.5 is half the fire clip.
inline constexpr std::string_view kAttributeTable =
    "ID,MAX_HP,HP_RECOVER,SPEED,Walk_Speed,ATK_SPEED,Friction\n"
    "A_HERO,2000,,6,2,,0.5\n"
    "A_NOTURN,2000,,6,2,-1,\n"
    "A_BIG,1000000000000,,6,2,,\n";
inline constexpr std::string_view kCharacterTable =
    "ID,NAME,MODEL_NAME,TYPE,ATTRIBUTE_ID,DashSkill,PowerUpSkill,Element,SubCharacter\n"
    "39003,N_HERO,P_Hero,3,A_HERO,S_DASH,S_POWER,11,\n"
    "H_NOTURN,N_HERO,P_Hero,3,A_NOTURN,,,,\n"
    "H_BIG,N_HERO,P_Hero,3,A_BIG,,,,\n"
    "M_SLIME,N_SLIME,M_Slime,2,A_HERO,,,14,\n"
    "M_PART,N_PART,M_Part,2,A_HERO,,,,1\n";
inline constexpr std::string_view kSkillTable =
    "ID,PROPERTY,ANIMATON_START,ANIMATON_CASTING,ANIMATON_FIRE,CD_TIME,CAST_TIME,USING_TIME,COMBO_GROUP,COMBO_STEP,"
    "CAN_MOVE,FollowTarget,SkillRotationSpeed,STATUS_IDs\n"
    "S_HIT,1,,,GolemKing_Attack01,2,,0.5,,,,,,\n"
    "S_MOVE,1,,,GolemKing_Attack01,,,0.5,,,1,,,\n"
    "S_HIGH,5,,,GolemKing_Attack01,,,0.5,,,,,,\n"
    "S_POWER,1,,,GolemKing_Attack01,30,,0.5,,,,,,\n"
    "S_DASH,2,,,Swordsman_Dash,,,0.4,,,,,,\n"
    "S_CAST,5,Swordsman_Skill03_Start,Swordsman_Skill03_Loop,Swordsman_Skill03,,1,0.8,,,,,,\n"
    "S_QUICK,5,Swordsman_Skill01_Start,,Swordsman_Skill01,,,0.8,,,,,,\n"
    "S_DELAY,5,,,,,0.5,,,,,,,\n"
    "S_NOANIM,5,,,,5,,,,,,,,\n"
    "C_FIRST,1,,,GolemKing_Attack01,4,,0.5,7,1,,,,\n"
    "C_SECOND,1,,,GolemKing_Attack01,1,,0.5,7,1,,,,\n";
inline constexpr std::string_view kTriggerTable =
    "SKILL_ID,INDEX,MISSILE_NAME,DELAY_MSTIME\n"
    "S_HIT,1,M,\n"
    "S_DELAY,1,M,0.3\n"
    "S_DELAY,2,M,\n";
inline constexpr std::string_view kStatusTable =
    "ID,STACK_TYPE,PERIOD,LIMIT_TYPE\n"
    "ST_BORN,1,10,\n"
    "ST_START,2,10,\n"
    "ST_SET,3,10,\n"
    "ST_NOSKILL,4,10,2\n";
// The battle-ready hero template of the character table's "P_Hero" rows, for
// tests that make player heroes the way the battle root does.
inline constexpr std::string_view kHeroPrefab = R"({
 "name": "P_Hero",
 "components": [
  {"type": "CharacterControl"},
  {"type": "CharacterAnimatorControl"},
  {"type": "CharacterSkillControl"},
  {"type": "CharacterStatusControl"},
  {"type": "CharacterDamageControl"},
  {"type": "CharacterController", "fields": {"radius": 0.45, "height": 2, "center": [0, 1, 0]}},
  {"type": "Animator", "fields": {"controller": "Animator/Character"}}
 ],
 "children": [{"name": "Body", "components": [{"type": "SkinnedMeshRenderer"}]}]
})";

inline constexpr std::string_view kPublicTable =
    "VARIABLE,VALUE,SValue,Comment\n"
    "RecoverStandBy,0.01,,\n"
    "OpenLevel_Pet3D,3,,\n"
    "ATK_RANDOM_VALUE,0,,\n";

// A fresh runtime and application state per test, the tables above, the
// battle's component types, and the shipped character state machine in the
// test's content folder.
class CombatantTest : public app_testing::AppTest {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    AppTest::SetUp();
    ResetTables();
    CombatantServices::Reset();
    BattleComponents::RegisterTypes();
    WriteContent("Animator/Character.controller", ShippedText("Animator/Character.controller"));
    LoadTable<AttributeStaticData>(kAttributeTable);
    LoadTable<CharacterStaticData>(kCharacterTable);
    LoadTable<SkillStaticData>(kSkillTable);
    ASSERT_TRUE(SkillTriggerStaticData::InitStaticData(kTriggerTable, true));
    LoadTable<StatusStaticData>(kStatusTable);
    ASSERT_TRUE(PublicVariableStaticData::InitStaticData(kPublicTable, true));
  }

  void TearDown() override {
    AppTest::TearDown();
    ResetTables();
    CombatantServices::Reset();
    PrefabCacheControl::ResetForTests();
  }

  static void ResetTables() {
    battle_testing::BattleModelTest::ResetAll();
    PublicVariableStaticData::s_StaticDataMap.clear();
    PetLevelRefrenceStaticData::ClearStaticData();
    SceneStaticData::ClearStaticData();
  }

  template <class Row>
  static void LoadTable(std::string_view text) {
    ASSERT_TRUE(Row::InitStaticData(text, true)) << text;
  }

  static std::string ShippedText(std::string_view path) {
    return engine::testing::ShippedText(path);
  }

  static std::shared_ptr<CharacterData> Data(std::string_view inStaticID) {
    auto data = std::make_shared<CharacterData>();
    data->Init(inStaticID);
    return data;
  }

  // A battle root whose own start (loading screen, HUD, level, main
  // player) is stopped after its first step: these tests set the battle up
  // themselves.
  BattleStageControl* MakeBattle() {
    auto* battle = engine::GameObject::Create("BattleStage")->AddComponent<BattleStageControl>();
    rt().Step(0);
    battle->StopAllCoroutines();
    return battle;
  }
  // A wide floor with its top at height 0, so that walking bodies do not
  // fall.
  static void MakeGround() {
    auto* ground = engine::GameObject::Create("Floor")->AddComponent<engine::BoxCollider>();
    ground->center = {0, -0.5f, 0};
    ground->size = {400, 1, 400};
  }

  // A combatant as the templates make one: the companions (of the given
  // types, so tests can record), a capsule, the character state machine and
  // a skinned body. Not yet set up.
  template <class Skill = CharacterSkillControl, class Status = CharacterStatusControl,
            class Animation = CharacterAnimatorControl>
  CharacterControl* MakeCombatant(const std::string& name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    auto* character = go->AddComponent<CharacterControl>();
    go->AddComponent<Animation>();
    go->AddComponent<Skill>();
    go->AddComponent<Status>();
    auto* capsule = go->AddComponent<engine::CharacterController>();
    capsule->center = {0, 1, 0};
    go->AddComponent<engine::Animator>()->set_runtimeAnimatorController(
        engine::RuntimeAnimatorController::Load("Animator/Character"));
    engine::GameObject* body = engine::GameObject::Create("Body");
    body->transform()->SetParent(go->transform(), false);
    body->AddComponent<engine::SkinnedMeshRenderer>();
    return character;
  }

  // A combatant set up for battle with the numbers of the row, full HP.
  CharacterControl* SetUpCombatant(const std::string& name, std::string_view staticID,
                                   CampEnum camp = CampEnum::PLAYER_CAMP) {
    CharacterControl* character = MakeCombatant(name);
    character->Init(Data(staticID), camp, true);
    return character;
  }

  static engine::Animator& AnimatorOf(CharacterControl* character) {
    return *character->CharacterAnimatorControl()->Animator();
  }
  static std::string StateOf(CharacterControl* character) {
    return AnimatorOf(character).GetCurrentAnimatorStateInfo(0).name;
  }

  void Frames(int count, float dt = kFrame) {
    for (int i = 0; i < count; ++i) rt().Step(dt);
  }
  // Steps until the predicate holds; false after maxFrames.
  bool Until(const std::function<bool()>& done, int maxFrames = 600, float dt = kFrame) {
    return rt().RunUntil(done, maxFrames, dt);
  }
};

}  // namespace combatant_testing
