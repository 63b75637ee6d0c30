// One battle frame of a crowd: 100 combatants on the shipped character state
// machine, each walking a circle (so always turning), and every tenth frame
// each casts a skill when its runner lets it. The frame runs the combatant's
// own duty, its animation driver, its skill runner and the animator and
// capsule mover under them. Reported per frame and per combatant.

#include "battle/characters/CharacterControl.h"
#include "battle/characters/CharacterSkillControl.h"
#include "battle/model/SkillStaticData.h"
#include "battle/model/SkillTriggerStaticData.h"
#include "battle/model/StatusStaticData.h"
#include "battle/model/UseSkillInfo.h"
#include "battle/scene/BattleComponents.h"
#include "battle/scene/BattleStageControl.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "hero/model/AttributeStaticData.h"
#include "hero/model/CharacterData.h"
#include "hero/model/CharacterStaticData.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kCrowd = 100;

// Goes up from this source file to the folder above bench and then into content, so
// /src/bench/combatant_bench.cpp gives /src/content. If the compiler was handed a relative path,
// the result is relative too and depends on the working directory.
const std::filesystem::path kContent = std::filesystem::path(__FILE__).parent_path().parent_path() / "content";

// Aborts instead of using assert, so a table that fails to load also stops a build with NDEBUG
// set.
void Require(bool loaded) {
  if (!loaded) std::abort();
}

// The rows refer to one another by id: character HERO takes its numbers from attribute row A, and
// S_HIT is the skill that CrowdFrame casts. The trigger and status tables hold a header and no
// rows.
void LoadTables() {
  Require(AttributeStaticData::InitStaticData("ID,MAX_HP,SPEED,Walk_Speed,ATK_SPEED\nA,2000,6,2,1\n", true));
  Require(CharacterStaticData::InitStaticData(
      "ID,NAME,MODEL_NAME,TYPE,ATTRIBUTE_ID\nHERO,N_HERO,P_Hero,3,A\n", true));
  Require(SkillStaticData::InitStaticData(
      "ID,PROPERTY,ANIMATON_FIRE,CD_TIME,USING_TIME,CAN_MOVE\n"
      "S_HIT,1,GolemKing_Attack01,0.5,0.5,1\n",
      true));
  Require(SkillTriggerStaticData::InitStaticData("SKILL_ID,INDEX,MISSILE_NAME,DELAY_MSTIME\n", true));
  Require(StatusStaticData::InitStaticData("ID,STACK_TYPE\n", true));
  Require(PublicVariableStaticData::InitStaticData("VARIABLE,VALUE,SValue\nRecoverStandBy,0.01,\n", true));
}

// A combatant as its template makes one: companions, capsule, state machine
// and a skinned body.
CharacterControl* MakeCombatant(int index) {
  engine::GameObject* go = engine::GameObject::Create("Hero" + std::to_string(index));
  auto* character = go->AddComponent<CharacterControl>();
  go->AddComponent<CharacterAnimatorControl>();
  go->AddComponent<CharacterSkillControl>();
  go->AddComponent<CharacterStatusControl>();
  go->AddComponent<engine::CharacterController>()->center = {0, 1, 0};
  // The controller is found under the resource root, so SetRoot has to run before the first
  // combatant is made.
  go->AddComponent<engine::Animator>()->set_runtimeAnimatorController(
      engine::RuntimeAnimatorController::Load("Animator/Character"));
  engine::GameObject* body = engine::GameObject::Create("Body");
  body->transform()->SetParent(go->transform(), false);
  body->AddComponent<engine::SkinnedMeshRenderer>();
  // Lays the crowd out in rows of ten, 3 units apart: index 37 stands at x = 21, z = 9.
  go->transform()->SetPosition({static_cast<float>(index % 10) * 3.0f, 0, static_cast<float>(index / 10) * 3.0f});
  // Each combatant gets a CharacterData of its own, so no battle state is shared. The data is
  // initialised before the character receives it, and the character's Init comes last, when its
  // components and body are in place.
  auto data = std::make_shared<CharacterData>();
  data->Init("HERO");
  character->Init(data, CampEnum::PLAYER_CAMP, true);
  return character;
}

void CrowdFrame(benchmark::State& state) {
  engine::Runtime runtime;
  engine::Resources::SetRoot(kContent);
  LoadTables();
  BattleComponents::RegisterTypes();
  engine::GameObject::Create("BattleStage")->AddComponent<BattleStageControl>();
  std::vector<CharacterControl*> crowd;
  for (int i = 0; i < kCrowd; ++i) crowd.push_back(MakeCombatant(i));
  // Looking at the first combatant is enough, since all of them are built the same way from the
  // same controller.
  if (!crowd.front()->CharacterAnimatorControl()->Animator()) return state.SkipWithError("no character state machine");
  // Two frames run before the timing starts, which keeps first-frame work out of the figures.
  runtime.Step(kFrame);
  runtime.Step(kFrame);

  long frame = 0;
  long casts = 0;
  for (auto _ : state) {
    // The heading turns by 0.05 radians a frame, a full circle in about 126 frames. Adding the
    // index below spreads the headings, so the crowd doesn't walk as one.
    const float angle = static_cast<float>(frame) * 0.05f;
    for (int i = 0; i < kCrowd; ++i) {
      const float a = angle + static_cast<float>(i);
      crowd[static_cast<size_t>(i)]->Move({std::cos(a), 0, std::sin(a)});
      // The index staggers the attempts: on frame 0 combatants 0, 10, 20 and so on try, on frame 1
      // it is 9, 19, 29. Ten of the hundred therefore try in each frame, which keeps the load even
      // and caps casts_per_frame at 10. Refused casts aren't counted.
      if ((frame + i) % 10 == 0)
        if (crowd[static_cast<size_t>(i)]->CharacterSkillControl->UseSkill(UseSkillInfo("S_HIT", {}))) ++casts;
    }
    runtime.Step(kFrame);
    ++frame;
  }
  state.SetItemsProcessed(state.iterations() * kCrowd);
  state.counters["casts_per_frame"] = static_cast<double>(casts) / static_cast<double>(state.iterations());
  // Seconds per combatant per frame.
  state.counters["per_combatant"] =
      benchmark::Counter(kCrowd, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(CrowdFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
