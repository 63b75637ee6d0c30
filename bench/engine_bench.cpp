// The engine's per-frame overhead: a frame over many behaviours with nothing to
// do, and many tasks that each resume once a frame. Figures are per behaviour
// and per task resume.

#include "engine/runtime/Runtime.h"

#include <benchmark/benchmark.h>

namespace {

// The game runs at 30 frames a second with the default 0.02 s fixed step, so a
// frame has one or two fixed steps.
constexpr float kFrame = 1.0f / 30.0f;

class Idle : public engine::Behaviour {
 protected:
  void Update() override {}
};

void StepOverIdleBehaviours(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  engine::Runtime runtime;
  for (int i = 0; i < count; ++i) engine::GameObject::Create("Idle")->AddComponent<Idle>();
  runtime.Step(kFrame);  // Start runs once, outside the measurement
  for (auto _ : state) runtime.Step(kFrame);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(StepOverIdleBehaviours)->Arg(10000)->Unit(benchmark::kMicrosecond);

engine::Task Spin() {
  for (;;) co_yield engine::NextFrame{};
}

void ResumeTasksEachFrame(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  constexpr int kTasksPerOwner = 100;
  engine::Runtime runtime;
  engine::Behaviour* owner = nullptr;
  for (int i = 0; i < count; ++i) {
    if (i % kTasksPerOwner == 0) owner = engine::GameObject::Create("Owner")->AddComponent<Idle>();
    owner->StartCoroutine(Spin());
  }
  runtime.Step(kFrame);
  for (auto _ : state) runtime.Step(kFrame);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(ResumeTasksEachFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
