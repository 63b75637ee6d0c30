// Frames of a crowded battle in the tutorial stage's scene (see
// battle/testing/CrowdBattle.h): two heroes and a crowd of monsters with
// their state graphs running, the heroes casting their wave every 10 frames.
// Measures one Runtime::Step at 30 frames a second.
//
// BattleFrame splits the frame of the battle of 98 monsters into variants: 0
// the whole battle, 1 the same without the monsters' state graphs (they
// stand), 2 the same without the heroes' casts, 3 the whole battle with the
// heroes' wave spread into a fan, about 30 missiles in flight. BattleCrowd
// runs the whole battle with 100, 200 and 400 combatants on the same ground.
//
// Each run also reports the shares of the frame taken by the monsters'
// graphs (graph_share), the heroes' casts and their missiles' updates
// (cast_share) and the physics (the steps with their contact calls, and the
// characters' moves through the world: physics_share), and per character
// move the sweeps along it and the colliders it was swept against
// (sweeps_per_move, candidates_per_move), read over kMeteredFrames untimed
// frames after the timed ones. Run it from the build folder (the content is
// found beside the source, relative to it).

#include "battle/characters/MissileControl.h"
#include "battle/scene/BattleCostMeters.h"
#include "battle/testing/CrowdBattle.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/CostMeter.h"
#include "engine/runtime/Runtime.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

using battle_testing::CrowdBattle;

constexpr int kMeteredFrames = 300;

const std::filesystem::path kContent = std::filesystem::path(__FILE__).parent_path().parent_path() / "content";

// One measured frame, in a function of its own so that a profiler can collect
// the measured frames alone (valgrind --tool=callgrind
// --toggle-collect='*TimedFrame*').
[[gnu::noinline]] void TimedFrame(CrowdBattle& inBattle) { inBattle.Frame(); }

void Run(benchmark::State& state, const CrowdBattle::Options& inOptions) {
  CrowdBattle battle(kContent, inOptions);
  if (!battle.Error().empty()) return state.SkipWithError(battle.Error().c_str());

  long missiles = 0;
  for (auto _ : state) {
    TimedFrame(battle);
    state.PauseTiming();
    missiles += static_cast<long>(engine::GameObject::FindObjectsOfType<MissileControl>().size());
    state.ResumeTiming();
  }
  state.counters["combatants"] = static_cast<double>(battle.Combatants());
  state.counters["missiles_in_flight"] = static_cast<double>(missiles) / static_cast<double>(state.iterations());

  // The shares, untimed: the meters' clock reads stay out of the timings.
  engine::CostMeter::Enabled = true;
  BattleCostMeters::Graphs.Reset();
  BattleCostMeters::Missiles.Reset();
  engine::PhysicsWorld::StepCost.Reset();
  engine::PhysicsWorld::Counts = {};
  engine::CostMeter frames, casts;
  for (int i = 0; i < kMeteredFrames; ++i) {
    const engine::CostMeter::Scope whole(frames);
    {
      const engine::CostMeter::Scope cost(casts);
      battle.Cast();
    }
    battle.Runtime().Step(CrowdBattle::kFrame);
  }
  engine::CostMeter::Enabled = false;
  const engine::PhysicsWorld::MoveCounts counts = engine::PhysicsWorld::Counts;
  const double moves = counts.moves > 0 ? static_cast<double>(counts.moves) : 1.0;
  state.counters["graph_share"] = BattleCostMeters::Graphs.Seconds / frames.Seconds;
  state.counters["cast_share"] = (casts.Seconds + BattleCostMeters::Missiles.Seconds) / frames.Seconds;
  state.counters["physics_share"] = engine::PhysicsWorld::StepCost.Seconds / frames.Seconds;
  state.counters["sweeps_per_move"] = static_cast<double>(counts.sweeps) / moves;
  state.counters["candidates_per_move"] = static_cast<double>(counts.candidates) / moves;
}

void BattleFrame(benchmark::State& state) {
  CrowdBattle::Options options;
  options.graphs = state.range(0) != 1;
  options.casts = state.range(0) != 2;
  options.spread = state.range(0) == 3;
  Run(state, options);
}
BENCHMARK(BattleFrame)->ArgName("variant")->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

// The whole battle; the two heroes count among the combatants.
void BattleCrowd(benchmark::State& state) {
  CrowdBattle::Options options;
  options.monsters = static_cast<int>(state.range(0)) - 2;
  Run(state, options);
}
BENCHMARK(BattleCrowd)->ArgName("combatants")->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
