// Battle AI runners on shared graphs: 200 runners of one four-state graph
// whose states hold three transfers of three conditions each (two that hold
// and one that fails, so every condition is asked) and an action that waits
// on the wall clock. Reported: one plain frame (most runners only check
// their waits), and one frame in which every runner evaluates its
// transfers.

#include "battle/ai/AIObjectRegistry.h"
#include "battle/ai/AIStateContainer.h"
#include "battle/ai/FSMAIControl.h"
#include "battle/scene/BattleComponents.h"
#include "battle/scene/BattleStageControl.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/Runtime.h"

#include <benchmark/benchmark.h>

#include <boost/describe.hpp>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kRunners = 200;

// Waits Seconds of wall-clock time, then ends.
class WaitAction : public FSMAction {
 public:
  float Seconds = 1;
  void StartAction(FSMAIControl& inAI) override { inAI.CoroutineManager->StartCoroutine(Run(inAI)); }

 private:
  CoroutineTask Run(FSMAIControl& inAI) {
    co_yield WaitForTime(Seconds);
    inAI.EndAction();
  }
};
BOOST_DESCRIBE_STRUCT(WaitAction, (FSMAction), (Seconds))

std::string GraphText() {
  const std::string holds = R"({"type": "GlobalFlagCondition", "fields": {"CheckExist": false, "CheckFlagName": "X"}})";
  const std::string fails = R"({"type": "StatePeriodFSMCondition", "fields": {"Period": 1000000}})";
  const char* names[] = {"A", "B", "C", "D"};
  std::string states;
  for (int s = 0; s < 4; ++s) {
    std::string transfers;
    for (int t = 1; t <= 3; ++t) {
      if (!transfers.empty()) transfers += ",";
      transfers += R"({"Priority": )" + std::to_string(t) + R"(, "Target": ")" + names[(s + t) % 4] +
                   R"(", "Conditions": [)" + holds + "," + holds + "," + fails + "]}";
    }
    if (!states.empty()) states += ",";
    states += R"({"Name": ")" + std::string(names[s]) +
              R"(", "Actions": [{"type": "WaitAction", "fields": {"Seconds": 0.7}}], "Transfers": [)" + transfers +
              "]}";
  }
  return R"({"AutoTarget": false, "DefaultState": "A", "States": [)" + states + "]}";
}

struct Battle {
  engine::Runtime runtime;
  std::vector<FSMAIControl*> runners;

  Battle() {
    BattleComponents::RegisterTypes();
    AIObjectRegistry::RegisterTypes();
    AIObjectRegistry::RegisterAction<WaitAction>("WaitAction");
    std::string error;
    std::shared_ptr<AIStateContainer> graph = AIStateContainer::Parse(GraphText(), "bench", error);
    if (!graph) std::abort();
    engine::GameObject::Create("BattleStage")->AddComponent<BattleStageControl>();
    for (int i = 0; i < kRunners; ++i) {
      auto* ai = engine::GameObject::Create("M" + std::to_string(i))->AddComponent<FSMAIControl>();
      ai->AIContainer = graph;
      if (!ai->StartAI()) std::abort();
      runners.push_back(ai);
    }
    // Past the first ticks: every runner is in its action and polling.
    for (int i = 0; i < 30; ++i) runtime.Step(kFrame);
  }
};

void RunnersFrame(benchmark::State& state) {
  Battle battle;
  for (auto _ : state) battle.runtime.Step(kFrame);
  state.SetItemsProcessed(state.iterations() * kRunners);
}
BENCHMARK(RunnersFrame)->Unit(benchmark::kMicrosecond);

void RunnersFrameEveryoneEvaluates(benchmark::State& state) {
  Battle battle;
  for (auto _ : state) {
    for (FSMAIControl* ai : battle.runners) benchmark::DoNotOptimize(ai->ProcessTransfer());
    battle.runtime.Step(kFrame);
  }
  state.SetItemsProcessed(state.iterations() * kRunners);
}
BENCHMARK(RunnersFrameEveryoneEvaluates)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
