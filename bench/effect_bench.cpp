// Spawning the shipped hit spark (an effect with two particle systems, a curve
// animation, a self-destruct and a sound): a fresh copy of its template, the
// same by name with the template already loaded, and a character's hit effect
// taken back from its cache. Figures are per spawn; the copies made are
// destroyed between batches, outside the measurement.

#include "engine/assets/Resources.h"
#include "engine/runtime/Runtime.h"
#include "foundation/effects/EffectControl.h"
#include "foundation/effects/ICharacterControl.h"
#include "foundation/resources/FileSystem.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

// Used only in setup and while the timer is paused, so the frame length doesn't enter the measured
// work.
constexpr float kFrame = 1.0f / 30.0f;
// Pausing and resuming the timer has a cost of its own. Spawning 100 effects between pauses
// spreads it thin.
constexpr int kBatch = 100;

const std::filesystem::path kContent = std::filesystem::path(__FILE__).parent_path().parent_path() / "content";

// Stands in for a character's damage component and owns the effect caches. They are handed out by
// reference, so the spawning code works on these very containers and the benchmark can refill hits
// directly.
class Damage : public engine::Behaviour, public ICharacterDamageControl {
 public:
  std::vector<engine::Ref<EffectControl>> hits;
  // Nothing in this benchmark fills this map; it is here because the interface asks for one.
  std::map<std::string, engine::Ref<EffectControl>> collect;
  std::vector<engine::Ref<EffectControl>>& GetCacheHitEffects() override { return hits; }
  std::map<std::string, engine::Ref<EffectControl>>& GetCacheCollectSkillEffectMap() override { return collect; }
};

// A minimal character with fixed scales and height, so every spawn gets the same answers. Both
// pointers are non-owning and must be set before the first hit effect is requested.
class Character : public engine::Behaviour, public ICharacterControl {
 public:
  EffectControl* hitEffect = nullptr;
  Damage* damage = nullptr;
  EffectControl* GetHitEffect() const override { return hitEffect; }
  float GetModelScale() const override { return 1.2f; }
  float GetParticleScale() const override { return 1.0f; }
  float GetBloodUIHeight() const override { return 2.0f; }
  ICharacterDamageControl* GetCharacterDamageControl() const override { return damage; }
};

// Sets the content root and registers the component types before loading, because the template is
// read from that root and built from those types. Gives null when the template or its
// EffectControl is absent; callers then skip the run.
EffectControl* LoadSpark() {
  engine::Resources::SetRoot(kContent);
  EffectControl::RegisterComponents();
  engine::GameObject* prefab = engine::Resources::LoadTemplate("Effect/FX_Hit_Spark");
  return prefab ? prefab->GetComponent<EffectControl>() : nullptr;
}

// Null entries are skipped, since spawns are stored unchecked. The frame stepped at the end lets
// the engine finish the teardown before the next batch. Call it only outside the timed part.
void Clear(engine::Runtime& runtime, std::vector<EffectControl*>& made) {
  for (EffectControl* effect : made)
    if (effect) engine::Destroy(effect->gameObject());
  made.clear();
  runtime.Step(kFrame);
}

void SpawnFromTemplate(benchmark::State& state) {
  engine::Runtime runtime;
  EffectControl* spark = LoadSpark();
  if (!spark) return state.SkipWithError("no hit spark template");
  std::vector<EffectControl*> made;
  // Reserving up front keeps the vector from reallocating inside the timed loop.
  made.reserve(kBatch);
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i)
      made.push_back(EffectControl::CreateEffectByPrefab(spark, {1, 0, 2}, engine::Quaternion::identity(), nullptr));
    state.PauseTiming();
    Clear(runtime, made);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(SpawnFromTemplate)->Unit(benchmark::kMicrosecond);

void SpawnByNameWithTheTemplateLoaded(benchmark::State& state) {
  engine::Runtime runtime;
  // Only the side effects and the null check matter here; the spawns below find the template by
  // name.
  if (!LoadSpark()) return state.SkipWithError("no hit spark template");
  std::vector<EffectControl*> made;
  made.reserve(kBatch);
  // Spawns by name deliver their effect through this callback. It holds made by reference, so made
  // has to outlive any spawn still waiting for its answer.
  auto keep = [&made](EffectControl* effect) { made.push_back(effect); };
  // The loader's first read of the template, outside the measurement.
  EffectControl::CreateEffect("FX_Hit_Spark", {}, engine::Quaternion::identity(), keep);
  // The first answer may take some frames, so the engine runs until it has arrived.
  runtime.RunUntil([&] { return !made.empty(); }, 10, kFrame);
  Clear(runtime, made);
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i)
      EffectControl::CreateEffect("FX_Hit_Spark", {1, 0, 2}, engine::Quaternion::identity(), keep);
    state.PauseTiming();
    // The timing covers a whole spawn only if the callback ran inside the call. With 99 of 100
    // effects here, some work would have slipped past the timer, so the run is marked as failed.
    if (made.size() != kBatch) state.SkipWithError("a by-name spawn was not answered at once");
    Clear(runtime, made);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(SpawnByNameWithTheTemplateLoaded)->Unit(benchmark::kMicrosecond);

// Take from the cache (place, show, restart its parts, start duties) and put
// back hidden, as the teardown does after its wait.
void RespawnHitEffectFromTheCache(benchmark::State& state) {
  engine::Runtime runtime;
  EffectControl* spark = LoadSpark();
  if (!spark) return state.SkipWithError("no hit spark template");
  engine::GameObject* body = engine::GameObject::Create("Hero");
  auto* character = body->AddComponent<Character>();
  character->damage = body->AddComponent<Damage>();
  character->hitEffect = spark;
  for (int i = 0; i < kBatch; ++i) {
    EffectControl* effect = EffectControl::CreateHitEffect(nullptr, {}, engine::Quaternion::identity(), character);
    runtime.Step(kFrame);
    effect->gameObject()->SetActive(false);
    character->damage->hits.emplace_back(effect);
  }
  std::vector<EffectControl*> shown;
  shown.reserve(kBatch);
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i)
      shown.push_back(EffectControl::CreateHitEffect(nullptr, {1, 0, 2}, engine::Quaternion::identity(), character));
    state.PauseTiming();
    // Returning the whole batch leaves the cache with at least the 100 effects that the next one
    // asks for. Clear must not be used here, because it would destroy the effects the cache is
    // meant to hand out again.
    for (EffectControl* effect : shown) {
      effect->gameObject()->SetActive(false);
      character->damage->hits.emplace_back(effect);
    }
    shown.clear();
    runtime.Step(kFrame);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(RespawnHitEffectFromTheCache)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
