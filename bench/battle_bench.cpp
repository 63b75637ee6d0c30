// One frame of a crowded battle in the tutorial stage's scene, from the
// sample content: the scene and its level design, two heroes and 98 monsters
// from their templates (97 minions and the boss) with their state graphs
// running, and the heroes casting their wave every 10 frames, so missiles are
// always in flight. Nobody dies: every combatant has a huge health pool, so
// the fight stays the same from the first iteration to the last. Measures one
// Runtime::Step at 30 frames a second; the variants split the frame: 0 the
// whole battle, 1 the same without the monsters' state graphs (they stand),
// 2 the same without the heroes' casts, 3 the whole battle with the heroes'
// wave spread into a fan of kSpread missiles, about 30 in flight. Each run
// also reports the shares of the frame taken by the monsters' graphs
// (graph_share), the heroes' casts and their missiles' updates (cast_share)
// and the physics (the steps with their contact calls, and the characters'
// moves through the world: physics_share), read over
// kMeteredFrames untimed frames after the timed ones. Run it from the build
// folder (the content is found beside the source, relative to it).

#include "app/GameServices.h"
#include "battle/ai/FSMAIControl.h"
#include "battle/characters/CharacterControl.h"
#include "battle/characters/CharacterSkillControl.h"
#include "battle/characters/MissileControl.h"
#include "battle/model/UseSkillInfo.h"
#include "battle/scene/BattleCostMeters.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/LevelDesignControl.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/CostMeter.h"
#include "engine/runtime/Runtime.h"
#include "engine/scenes/SceneManager.h"
#include "hero/model/CharacterData.h"
#include "hero/model/CharacterStaticData.h"
#include "tables/StaticDataControl.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 30.0f;
constexpr int kMonsters = 98;
constexpr std::int64_t kHealth = 1'000'000'000;
// Missiles per cast in the spread variant and the fan's angle step (the
// trigger row's MISSILE_COUNT and ANGLE): the crowd stops most of them at
// once, so it takes this many for about 30 in flight.
constexpr int kSpread = 125;
constexpr int kSpreadAngle = 2;
constexpr int kMeteredFrames = 300;
constexpr std::string_view kWaveTrigger = "39011,1,Missile_Tutorial_Wave,,,";

const std::filesystem::path kContent = std::filesystem::path(__FILE__).parent_path().parent_path() / "content";

std::string Table(const char* inName) {
  std::ifstream in(kContent / "StaticData" / (std::string(inName) + ".txt"), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void Require(bool inLoaded, const char* inWhat) {
  if (inLoaded) return;
  std::fprintf(stderr, "battle_bench: %s did not load\n", inWhat);
  std::abort();
}

// The battle's tables through the game's own parsers, as the start-up reads
// them; with inSpread the heroes' wave launches a fan.
void LoadTables(bool inSpread) {
  GameServices::InstallTables();
  for (const char* table : {"Attribute", "Character", "CharacterClassRefrence", "SKILL", "SKILL_TRIGGER", "STATUS",
                            "PUBLIC_VARIABLE"}) {
    const StaticDataInfo* info = StaticDataControl::StaticDataInfoMap().Find(std::string("StaticData/") + table);
    std::string text = Table(table);
    if (inSpread && std::string_view(table) == "SKILL_TRIGGER") {
      const std::size_t at = text.find(kWaveTrigger);
      Require(at != std::string::npos, "the wave's trigger row");
      text.replace(at, kWaveTrigger.size(),
                   fmt::format("39011,1,Missile_Tutorial_Wave,{},{},", kSpread, kSpreadAngle));
    }
    Require(info && info->Parser(text, true), table);
  }
}

// A combatant from its model template, placed, initialised on its table row
// and registered with the battle root.
CharacterControl* Spawn(BattleStageControl& inBattle, const std::string& inTemplate, const std::string& inID,
                        CampEnum inCamp, engine::Vector3 inAt) {
  engine::GameObject* source = engine::Resources::LoadTemplate(inTemplate);
  Require(source != nullptr, inTemplate.c_str());
  engine::GameObject* go = engine::Instantiate(*source);
  go->transform()->SetPosition(inAt);
  auto* character = go->GetComponent<CharacterControl>();
  auto data = std::make_shared<CharacterData>();
  data->Init(inID);
  if (const CharacterStaticData* row = data->CharacterStaticData(); row && row->IsPlayer()) {
    for (const std::string& id : row->NormalSkillList())
      if (!id.empty()) data->NormalSkillList().push_back(id);
    for (const std::string& id : row->SkillList())
      if (!id.empty()) data->SkillHotKeyList().push_back(id);
  }
  character->Init(data, inCamp, true);
  data->DirectSetDynamicMaxHP(kHealth);
  data->DirectSetHP(kHealth);
  inBattle.AddCharacter(character);
  return character;
}

// One measured frame, in a function of its own so that a profiler can collect
// the measured frames alone (valgrind --tool=callgrind
// --toggle-collect='*TimedFrame*').
template <class Cast>
[[gnu::noinline]] void TimedFrame(engine::Runtime& inRuntime, Cast& inCast) {
  inCast();
  inRuntime.Step(kFrame);
}

void BattleFrame(benchmark::State& state) {
  engine::Runtime runtime;
  engine::Resources::SetRoot(kContent);
  const bool graphs = state.range(0) != 1;
  const bool casts = state.range(0) != 2;
  LoadTables(state.range(0) == 3);
  GameServices::Install();
  auto scene = engine::SceneManager::LoadSceneAsync("battle_tutorial");
  for (int i = 0; i < 5; ++i) runtime.Step(kFrame);
  BattleStageControl* battle = BattleStageControl::Instance();
  if (!battle) return state.SkipWithError("the battle scene has no battle root");

  // The level's ground and light without its waves: the crowd stands in for them.
  engine::GameObject* level = engine::Instantiate(*engine::Resources::LoadTemplate("LevelDesign/LD_Tutorial"));
  if (engine::Transform* waves = level->transform()->Find("Waves")) waves->gameObject()->SetActive(false);
  battle->LevelDesignControl = level->GetComponent<LevelDesignControl>();
  battle->IsGameStart = true;

  std::vector<CharacterControl*> heroes;
  heroes.push_back(Spawn(*battle, "Player/P_Tutorial", "39003", CampEnum::PLAYER_CAMP, {-1, 0, 8}));
  heroes.push_back(Spawn(*battle, "Player/P_Tutorial", "39003", CampEnum::PLAYER_CAMP, {1, 0, 8}));
  battle->MainPlayerControl = heroes.front();
  std::vector<CharacterControl*> monsters;
  for (int i = 0; i < kMonsters; ++i) {
    const bool boss = i == kMonsters - 1;
    const engine::Vector3 at{static_cast<float>(i % 14) * 2.0f - 13.0f, 0, static_cast<float>(i / 14) * 2.0f + 1.0f};
    monsters.push_back(Spawn(*battle, boss ? "Monster/M_TutorialBoss" : "Monster/M_TutorialMinion",
                             boss ? "39201" : "39101", CampEnum::ENEMY_CAMP, at));
  }
  for (CharacterControl* monster : monsters) {
    auto* ai = monster->GetComponent<FSMAIControl>();
    if (!ai || !ai->StartAI()) return state.SkipWithError("a monster's state graph does not start");
    ai->set_enabled(graphs);
  }

  long frame = 0;
  engine::CostMeter castCost;
  auto cast = [&] {
    if (!casts) return;
    const engine::CostMeter::Scope cost(castCost);
    for (std::size_t i = 0; i < heroes.size(); ++i)
      if ((frame + static_cast<long>(i) * 5) % 10 == 0)
        heroes[i]->CharacterSkillControl->UseSkill(UseSkillInfo("39011", heroes[i]->transform()->forward()), false,
                                                   true);
  };
  // Long enough for the crowd to close in and the missile templates to load.
  for (; frame < 90; ++frame) {
    cast();
    runtime.Step(kFrame);
  }

  long missiles = 0;
  for (auto _ : state) {
    TimedFrame(runtime, cast);
    ++frame;
    state.PauseTiming();
    missiles += static_cast<long>(engine::GameObject::FindObjectsOfType<MissileControl>().size());
    state.ResumeTiming();
  }
  state.counters["combatants"] = static_cast<double>(battle->CharacterMap.size());
  state.counters["missiles_in_flight"] = static_cast<double>(missiles) / static_cast<double>(state.iterations());

  // The shares, untimed: the meters' clock reads stay out of the timings.
  engine::CostMeter::Enabled = true;
  BattleCostMeters::Graphs.Reset();
  BattleCostMeters::Missiles.Reset();
  engine::PhysicsWorld::StepCost.Reset();
  engine::CostMeter frames;
  for (int i = 0; i < kMeteredFrames; ++i, ++frame) {
    const engine::CostMeter::Scope whole(frames);
    cast();
    runtime.Step(kFrame);
  }
  engine::CostMeter::Enabled = false;
  state.counters["graph_share"] = BattleCostMeters::Graphs.Seconds / frames.Seconds;
  state.counters["cast_share"] = (castCost.Seconds + BattleCostMeters::Missiles.Seconds) / frames.Seconds;
  state.counters["physics_share"] = engine::PhysicsWorld::StepCost.Seconds / frames.Seconds;
  (void)scene;
}
BENCHMARK(BattleFrame)->ArgName("variant")->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
