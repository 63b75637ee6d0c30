// The cost of one sound-effect request to the sound control: a clip at hand,
// a clip by name already in the clip map, and a request the repeat guard
// drops. Between batches of ten a frame that is not measured brings every
// source back to the pool (the clip is shorter than a frame). Figures are per
// PlaySound call.

#include "engine/assets/Resources.h"
#include "engine/audio/AudioComponents.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"
#include "engine/runtime/Runtime.h"
#include "foundation/audio/SoundControl.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

constexpr float kFrame = 1.0f / 30.0f;
// The default pool lends at most 10 sources at once.
constexpr int kBatch = 10;

// A temporary content folder with the sound folder's template and one clip.
class SoundScene {
 public:
  SoundScene() {
    std::random_device rd;
    root_ = std::filesystem::temp_directory_path() / ("sound-bench-" + std::to_string(rd()));
    Write("Sound/AudioSource.prefab", R"({ "name": "AudioSource",
      "components": [ { "type": "AudioSource", "fields": { "playOnAwake": false } } ] })");
    Write("Sound/Blip.clip", R"({ "length": 0.001 })");
    engine::Resources::SetRoot(root_);
    engine::audio::RegisterComponents();
    engine::render::RegisterComponents();
    runtime_ = std::make_unique<engine::Runtime>();
    engine::GameObject* camera = engine::GameObject::Create("Main Camera");
    camera->set_tag("MainCamera");
    camera->AddComponent<engine::Camera>();
    control_ = SoundControl::Instance();
    runtime_->RunUntil([this] { return control_->Ready; }, 30, kFrame);
    clip_ = engine::AudioClip::Load("Sound/Blip");
    control_->SoundPrefabMap["Blip"] = clip_;
  }
  ~SoundScene() {
    runtime_.reset();
    SoundControl::ResetForTests();
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

  SoundControl& control() { return *control_; }
  const std::shared_ptr<engine::AudioClip>& clip() const { return clip_; }
  void Frame() { runtime_->Step(kFrame); }

 private:
  void Write(const std::string& relative, const std::string& text) {
    const auto file = root_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }

  std::filesystem::path root_;
  std::unique_ptr<engine::Runtime> runtime_;
  SoundControl* control_ = nullptr;
  std::shared_ptr<engine::AudioClip> clip_;
};

void PlaySoundWithAClip(benchmark::State& state) {
  SoundScene scene;
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) scene.control().PlaySound(scene.clip(), nullptr, true);
    state.PauseTiming();
    if (scene.control().AudioSourceList.size() != 1) state.SkipWithError("the pool did not lend 10 sources");
    scene.Frame();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(PlaySoundWithAClip);

void PlaySoundByNameFromTheClipMap(benchmark::State& state) {
  SoundScene scene;
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) scene.control().PlaySound("Blip", nullptr, true);
    state.PauseTiming();
    if (scene.control().AudioSourceList.size() != 1) state.SkipWithError("the pool did not lend 10 sources");
    scene.Frame();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(PlaySoundByNameFromTheClipMap);

// A burst of one hit sound within a frame: the first starts, the rest are
// dropped by the repeat guard.
void PlaySoundDroppedByTheRepeatGuard(benchmark::State& state) {
  SoundScene scene;
  scene.control().PlaySound(scene.clip(), nullptr, false);
  for (auto _ : state) scene.control().PlaySound(scene.clip(), nullptr, false);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(PlaySoundDroppedByTheRepeatGuard);

}  // namespace

BENCHMARK_MAIN();
