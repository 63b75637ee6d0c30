#pragma once

#include "battle/characters/CharacterControl.h"
#include "battle/characters/MissileControl.h"
#include "battle/characters/testing/CombatantFixture.h"
#include "battle/model/BattleRandom.h"
#include "battle/model/SkillStaticData.h"
#include "battle/model/SkillTriggerStaticData.h"
#include "battle/model/StatusStaticData.h"
#include "engine/physics/Collider.h"
#include "foundation/effects/PrefabCacheControl.h"
#include "foundation/ui/CanvasControl.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace missile_testing {

// Missile templates of these tests, each a trigger sphere of radius 0.5:
//   M_Still    Speed 0, long life: stands where it is made
//   M_Straight Speed 10, LiveTime 2
//   M_Arc      Speed 0, UpVelocity 2, LiveTime 2
//   M_Dup      Speed 0, DuplicateType "slash"
//   M_Area     Speed 0, LiveTime 3, a continuous area
//   M_Finish   Speed 0, LiveTime 0.5, fires trigger 2 of its skill when it ends
//   M_Period   Speed 0, LiveTime 1, fires trigger 2 every 0.25 s
//   M_Delay    Speed 0, LiveTime 2, contacts count from 0.5 s to 0.9 s
//   M_Chain    Speed 0, chain missile that fires trigger 2 on its hit
//   M_SkillEnd Speed 0, ends with its owner's skill
inline std::string MissileTemplate(std::string_view name, std::string_view fields) {
  std::string text = R"({ "name": ")" + std::string(name) + R"(", "components": [
    { "type": "MissileControl", "fields": {)" + std::string(fields) + R"(} },
    { "type": "SphereCollider", "fields": { "isTrigger": true, "radius": 0.5 } } ] })";
  return text;
}

// Skill and trigger rows:
//   S_SHOT    one straight missile, DMG_CONSTANT 100
//   S_FAN     three still missiles, ANGLE 20
//   S_AREA    a continuous area, FREQUENCY 2
//   S_ZERO    no damage, status ST_POISON always
//   S_HEAL    a still missile with damage, for the heal cases
//   S_CHAIN   trigger 1 a chain missile, trigger 2 the next link
//   S_FINISH  trigger 1 ends after 0.5 s and fires trigger 2
//   S_PERIOD  trigger 1 fires trigger 2 every 0.25 s
inline constexpr std::string_view kSkillRows =
    "S_SHOT,5,,,,,,,,,,,,\n"
    "S_FAN,5,,,,,,,,,,,,\n"
    "S_AREA,5,,,,,,,,,,,,\n"
    "S_ZERO,5,,,,,,,,,,,,\n"
    "S_HEAL,5,,,,,,,,,,,,\n"
    "S_CHAIN,5,,,,,,,,,,,,\n"
    "S_FINISH,5,,,,,,,,,,,,\n"
    "S_PERIOD,5,,,,,,,,,,,,\n"
    "S_DUP,5,,,,,,,,,,,,\n"
    "S_END,5,,,,,,,,,,,,\n"
    "S_BIG,5,,,,,,,,,,,,\n";
inline constexpr std::string_view kTriggerRows =
    "SKILL_ID,INDEX,MISSILE_NAME,MISSILE_COUNT,ANGLE,BIND_TYPE,DMG_RATE,DMG_CONSTANT,DMG_MaxHpRate,PROBABILITY,"
    "STATUS_IDs,IS_CONTINUE,FREQUENCY,FLY_VALUE,IRT_VALUE,DELAY_MSTIME\n"
    "S_SHOT,1,M_Straight,,,,,100,,,,,,,,\n"
    "S_FAN,1,M_Still,3,20,,,100,,,,,,,,\n"
    "S_AREA,1,M_Area,,,,,100,,,,1,2,,,\n"
    "S_ZERO,1,M_Still,,,,,,,1,ST_POISON,,,,,\n"
    "S_HEAL,1,M_Still,,,,,100,,,,,,,,\n"
    "S_CHAIN,1,M_Chain,,,,,100,,,,,,,,\n"
    "S_CHAIN,2,M_Chain,,,,,100,,,,,,,,\n"
    "S_FINISH,1,M_Finish,,,,,,,,,,,,,\n"
    "S_FINISH,2,M_Still,,,,,,,,,,,,,\n"
    "S_PERIOD,1,M_Period,,,,,,,,,,,,,\n"
    "S_PERIOD,2,M_Still,,,,,,,,,,,,,\n"
    "S_DUP,1,M_Dup,,,,,,,,,,,,,\n"
    "S_DUP,2,M_Finish,,,,,,,,,,,,,\n"
    "S_END,1,M_SkillEnd,,,,,,,,,,,,,\n"
    "S_HIT,1,M_Still,,,,,100,,,,,,,,\n"
    "S_BIG,1,M_Still,,,,,100000,,,,,,,,\n";
// The constants of the damage formula, with no random spread of attack.
inline constexpr std::string_view kPublicRows =
    "VARIABLE,VALUE,SValue,Comment\n"
    "RecoverStandBy,0.01,,\n"
    "OpenLevel_Pet3D,3,,\n"
    "LEVEL_POWER,50,,\n"
    "CONSTANT_DEFENSE,500,,\n"
    "DAMAGE_REDUCE,0.8,,\n"
    "ConstantReduce,0.1,,\n"
    "MaxDamageActiveLevel,10,,\n"
    "ATK_RANDOM_VALUE,0,,\n"
    "CRTChange,1000,,\n"
    "CRTDMGChange,1000,,\n"
    "HitCountPower,2,,\n"
    "PassivehitCountPower,1,,\n"
    "MaxPowerValue,100,,\n"
    "ReduceStartRate,1000,,\n";

class MissileTest : public combatant_testing::CombatantTest {
 protected:
  void SetUp() override {
    CombatantTest::SetUp();
    std::string skills(combatant_testing::kSkillTable);
    skills += kSkillRows;
    LoadTable<SkillStaticData>(skills);
    ASSERT_TRUE(SkillTriggerStaticData::InitStaticData(kTriggerRows, true));
    LoadTable<StatusStaticData>(
        "ID,STACK_TYPE,PERIOD,LIMIT_TYPE\nST_POISON,20,10,\nST_BUFF,21,10,\nST_REDUCE,68,10,\n");
    ASSERT_TRUE(PublicVariableStaticData::InitStaticData(kPublicRows, true));
    MissileControl::InstallDamageInfoReaders();
    WriteContent("Missile/M_Still.prefab", MissileTemplate("M_Still", R"("Speed": 0, "LiveTime": 30)"));
    WriteContent("Missile/M_Straight.prefab", MissileTemplate("M_Straight", R"("Speed": 10, "LiveTime": 2)"));
    WriteContent("Missile/M_Arc.prefab",
                 MissileTemplate("M_Arc", R"("Speed": 0, "UpVelocity": 2, "LiveTime": 2, "IniRadiusHeight": false)"));
    WriteContent("Missile/M_Dup.prefab",
                 MissileTemplate("M_Dup", R"("Speed": 0, "LiveTime": 30, "DuplicateType": "slash")"));
    WriteContent("Missile/M_Area.prefab", MissileTemplate("M_Area", R"("Speed": 0, "LiveTime": 3)"));
    WriteContent("Missile/M_Finish.prefab",
                 MissileTemplate("M_Finish", R"("Speed": 0, "LiveTime": 0.5, "TriggerSkillID_OnFinish": 2,
                                                "DuplicateType": "slash")"));
    WriteContent("Missile/M_Period.prefab",
                 MissileTemplate("M_Period", R"("Speed": 0, "LiveTime": 1, "TriggerSkillID_OnTriggerPeriod": 2,
                                                "TriggerPeriod": 0.25)"));
    WriteContent("Missile/M_Delay.prefab",
                 MissileTemplate("M_Delay", R"("Speed": 0, "LiveTime": 2, "DamageDelayTime": 0.5,
                                               "DamageOffTime": 0.9)"));
    WriteContent("Missile/M_Chain.prefab",
                 MissileTemplate("M_Chain", R"("Speed": 0, "LiveTime": 30, "IsChainNearTarget": true,
                                               "TriggerSkillID_OnFinish": 2)"));
    WriteContent("Missile/M_SkillEnd.prefab",
                 MissileTemplate("M_SkillEnd", R"("Speed": 0, "LiveTime": 30, "IsDestoryOnSkillEnd": true)"));
    // The scene's template cache lives on the main canvas.
    auto* canvas = engine::GameObject::Create("Canvas")->AddComponent<CanvasControl>();
    canvas->IsSingleton = true;
    ASSERT_NE(PrefabCacheControl::Instance(), nullptr);
    battle = MakeBattle();
    battle->IsGameStart = true;
  }

  void TearDown() override {
    MissileControl::s_MissileControlMap.clear();
    MissileControl::ClearAllCache();
    MissileControl::IsAIPVPStage = nullptr;
    BattleRandom::Reset();
    CombatantTest::TearDown();
  }

  // The template from the scene's cache, loaded when needed.
  MissileControl* Template(const std::string& name) {
    MissileControl* found = nullptr;
    bool answered = false;
    PrefabCacheControl::Instance()->GetMissilePrefab("Missile", name, [&](IMissileControl* missile) {
      found = dynamic_cast<MissileControl*>(missile);
      answered = true;
    });
    EXPECT_TRUE(Until([&] { return answered; }));
    return found;
  }

  // A live missile of the template at the position, prepared for the row.
  MissileControl* Launch(const std::string& name, engine::Vector3 position, CharacterControl* owner,
                         std::string_view skill, int32_t index = 1, CharacterControl* target = nullptr) {
    MissileControl* missile =
        MissileControl::CreateMissileControl(Template(name), position, engine::Quaternion::identity(), 1);
    if (missile) missile->Init(owner, target, SkillTriggerStaticData::GetStaticData(skill, index));
    return missile;
  }

  CharacterControl* Fighter(const std::string& name, std::string_view row, CampEnum camp, engine::Vector3 at) {
    CharacterControl* character = SetUpCombatant(name, row, camp);
    character->transform()->SetPosition(at);
    battle->AddCharacter(character);
    return character;
  }

  // Live missiles of a template name in the scene.
  static int LiveCount(std::string_view templateName) {
    int count = 0;
    for (MissileControl* m : engine::GameObject::FindObjectsOfType<MissileControl>(false))
      if (m->m_Prefab && m->m_Prefab->gameObject()->name() == templateName) ++count;
    return count;
  }

  BattleStageControl* battle = nullptr;
};

}  // namespace missile_testing
