// A crowded fight: 1,000 missiles in flight among 200 combatants on a 20 by
// 10 grid. Half are slow continuous areas striking at FREQUENCY 2, half
// straight shots that turn back and forth inside the grid; every missile is
// a trigger sphere, so each physics step records contacts and the frame
// update hands the recorded targets to their damage components. As in a
// battle scene, missiles do not meet each other. One
// iteration is one frame of one physics step: flight, contact recording and
// hit hand-over (the hits themselves included). Reported per frame and per
// missile.

#include "battle/characters/CharacterControl.h"
#include "battle/characters/MissileControl.h"
#include "battle/model/SkillStaticData.h"
#include "battle/model/SkillTriggerStaticData.h"
#include "battle/model/StatusStaticData.h"
#include "battle/scene/BattleComponents.h"
#include "battle/scene/BattleStageControl.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "hero/model/AttributeStaticData.h"
#include "hero/model/CharacterData.h"
#include "hero/model/CharacterStaticData.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kCombatants = 200;
constexpr int kMissiles = 1000;

void Require(bool loaded) {
  if (!loaded) std::abort();
}

void LoadTables() {
  Require(AttributeStaticData::InitStaticData("ID,MAX_HP,ATTACK,SPEED,ATK_SPEED\nA,1000000000000,100,6,1\n", true));
  Require(CharacterStaticData::InitStaticData(
      "ID,NAME,MODEL_NAME,TYPE,ATTRIBUTE_ID\nHERO,N,P_Hero,3,A\nMOB,N,M_Slime,2,A\n", true));
  Require(SkillStaticData::InitStaticData("ID,PROPERTY\nS_AREA,5\nS_SHOT,5\n", true));
  Require(SkillTriggerStaticData::InitStaticData(
      "SKILL_ID,INDEX,MISSILE_NAME,DMG_CONSTANT,IS_CONTINUE,FREQUENCY\nS_AREA,1,A,10,1,2\nS_SHOT,1,S,10,1,2\n", true));
  Require(StatusStaticData::InitStaticData("ID,STACK_TYPE\n", true));
  Require(PublicVariableStaticData::InitStaticData(
      "VARIABLE,VALUE,SValue\nRecoverStandBy,0.01,\nLEVEL_POWER,50,\nCONSTANT_DEFENSE,500,\nDAMAGE_REDUCE,0.8,\n"
      "ConstantReduce,0.1,\nMaxDamageActiveLevel,10,\nATK_RANDOM_VALUE,0,\nHitCountPower,2,\n"
      "PassivehitCountPower,1,\nMaxPowerValue,100,\nReduceStartRate,1000,\n",
      true));
}

CharacterControl* MakeCombatant(int index, CampEnum camp) {
  engine::GameObject* go = engine::GameObject::Create((camp == CampEnum::PLAYER_CAMP ? "Hero" : "Mob") +
                                                      std::to_string(index));
  auto* character = go->AddComponent<CharacterControl>();
  go->AddComponent<engine::CharacterController>()->center = {0, 1, 0};
  go->transform()->SetPosition({static_cast<float>(index % 20) * 3.0f, 0, static_cast<float>(index / 20) * 3.0f});
  auto data = std::make_shared<CharacterData>();
  data->Init(camp == CampEnum::PLAYER_CAMP ? "HERO" : "MOB");
  character->Init(data, camp, true);
  character->FallAcceleration = engine::Vector3::zero();
  return character;
}

MissileControl* MakeTemplate(const std::string& name, float speed) {
  engine::GameObject* go = engine::GameObject::CreateAsset(name);
  auto* missile = go->AddComponent<MissileControl>();
  missile->Speed = speed;
  missile->LiveTime = 1e6f;
  missile->IniRadiusHeight = false;
  auto* sphere = go->AddComponent<engine::SphereCollider>();
  sphere->isTrigger = true;
  sphere->radius = 0.6f;
  return missile;
}

void MissilesInFlight(benchmark::State& state) {
  engine::Runtime runtime;
  LoadTables();
  BattleComponents::RegisterTypes();
  MissileControl::InstallDamageInfoReaders();
  // As a battle scene's collision settings have it: missiles meet bodies,
  // not each other.
  for (int a : {BattleStageControl::MissileLayer, BattleStageControl::EnemyMissileLayer})
    for (int b : {BattleStageControl::MissileLayer, BattleStageControl::EnemyMissileLayer})
      engine::Physics::IgnoreLayerCollision(a, b);
  auto* battle = engine::GameObject::Create("BattleStage")->AddComponent<BattleStageControl>();
  battle->IsGameStart = true;
  std::vector<CharacterControl*> fighters;
  for (int i = 0; i < kCombatants; ++i)
    fighters.push_back(MakeCombatant(i, i % 2 == 0 ? CampEnum::PLAYER_CAMP : CampEnum::ENEMY_CAMP));
  MissileControl* area = MakeTemplate("A", 0.5f);
  MissileControl* shot = MakeTemplate("S", 6.0f);
  const SkillTriggerStaticData* areaRow = SkillTriggerStaticData::GetStaticData("S_AREA", 1);
  const SkillTriggerStaticData* shotRow = SkillTriggerStaticData::GetStaticData("S_SHOT", 1);
  std::vector<MissileControl*> missiles;
  for (int i = 0; i < kMissiles; ++i) {
    const bool isArea = i % 2 == 0;
    const engine::Vector3 at{static_cast<float>(i % 40) * 1.5f, 1, static_cast<float>((i / 40) % 25) * 1.2f};
    const engine::Quaternion facing = engine::Quaternion::AngleAxis(static_cast<float>(i * 37 % 360), {0, 1, 0});
    MissileControl* missile = MissileControl::CreateMissileControl(isArea ? area : shot, at, facing, 1);
    CharacterControl* owner = fighters[static_cast<size_t>(i % kCombatants)];
    missile->Init(owner, nullptr, isArea ? areaRow : shotRow);
    missiles.push_back(missile);
  }
  const float step = engine::Time::fixedDeltaTime();
  runtime.Step(step);
  runtime.Step(step);
  long frame = 0;
  for (auto _ : state) {
    // Shots turn round every two seconds, so they stay over the grid.
    if (frame % 120 == 0)
      for (std::size_t i = 1; i < missiles.size(); i += 2)
        missiles[i]->transform()->Rotate({0, 180, 0});
    runtime.Step(step);
    ++frame;
  }
  long live = 0;
  for (MissileControl* m : missiles) live += m->gameObject()->activeSelf() ? 1 : 0;
  state.counters["live_missiles"] = static_cast<double>(live);
  state.SetItemsProcessed(state.iterations() * kMissiles);
  state.counters["per_missile"] =
      benchmark::Counter(kMissiles, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(MissilesInFlight)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
