// One battle frame of the HP-bar canvas under load: 100 hit numbers shown
// (a tenth of them critical, a tenth on the main player, a tenth with life
// steal), 30 overhead bars following their moving monsters and losing HP,
// and one depth sort of the bars (forced every frame, though the canvas
// sorts at most once a second). The frame is the runtime's whole step, so
// the bars' own placement and every other behaviour of the scene count.

#include "battle/characters/CharacterControl.h"
#include "battle/hud/BattleHPBarCanvas.h"
#include "battle/model/DamageInfo.h"
#include "battle/scene/BattleComponents.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/GameCameraControl.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "foundation/resources/FileSystem.h"
#include "hero/model/AttributeStaticData.h"
#include "hero/model/CharacterData.h"
#include "hero/model/CharacterStaticData.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kBars = 30;
constexpr int kHitsPerFrame = 100;

const std::filesystem::path kContent = std::filesystem::path(__FILE__).parent_path().parent_path() / "content";

// A monster as far as a bar reads one: its object, camp and battle record.
CharacterControl* MakeMonster(int index) {
  engine::GameObject* go = engine::GameObject::Create("Monster" + std::to_string(index));
  auto* character = go->AddComponent<CharacterControl>();
  character->Camp = CampEnum::ENEMY_CAMP;
  auto data = std::make_shared<CharacterData>();
  data->DirectSetDynamicMaxHP(1000000);
  data->DirectSetHP(1000000);
  character->CharacterData = data;
  go->transform()->SetPosition(
      {static_cast<float>(index % 6) * 3.0f - 7.5f, 0, 5.0f + static_cast<float>(index / 6) * 3.0f});
  return character;
}

void CanvasFrame(benchmark::State& state) {
  engine::Runtime runtime;
  engine::Resources::SetRoot(kContent);
  BattleComponents::RegisterTypes();
  auto* battle = engine::GameObject::Create("BattleStage")->AddComponent<BattleStageControl>();
  runtime.Step(0);
  battle->StopAllCoroutines();

  engine::GameObject* eye = engine::GameObject::Create("Main Camera");
  eye->set_tag("MainCamera");
  auto* camera = eye->AddComponent<engine::Camera>();
  auto* battleCamera = eye->AddComponent<GameCameraControl>();
  battleCamera->MainCamera = camera;
  battle->GameCameraControl = battleCamera;

  engine::GameObject* source = engine::Resources::LoadTemplate(std::string(BattleHPBarCanvas::Name));
  if (!source) return state.SkipWithError("no canvas template");
  auto* canvas = engine::Instantiate(*source)->GetComponent<BattleHPBarCanvas>();
  canvas->StartCoroutine(canvas->Init());
  for (int i = 0; i < BattleHPBarCanvas::kPoolPasses + 2; ++i) runtime.Step(kFrame);
  if (canvas->HitValueList.size() != 20) return state.SkipWithError("number pools not filled");

  CharacterControl* player = MakeMonster(kBars);
  player->Camp = CampEnum::PLAYER_CAMP;
  battle->MainPlayerControl = player;
  std::vector<CharacterControl*> monsters;
  for (int i = 0; i < kBars; ++i) {
    CharacterControl* monster = MakeMonster(i);
    BloodControl* bar = canvas->CreateBloodUI(monster, 2.5f);
    if (!bar) return state.SkipWithError("no bar template");
    bar->IsAlwaysShow = true;
    bar->gameObject()->SetActive(true);
    monsters.push_back(monster);
  }
  runtime.Step(kFrame);

  long frame = 0;
  for (auto _ : state) {
    for (int i = 0; i < kHitsPerFrame; ++i) {
      DamageInfo hit;
      hit.Damage = 1000 + (frame * 7 + i) % 5000;
      hit.Shell = hit.Damage;
      hit.IsCriticalHit = i % 10 == 0;
      if (i % 10 == 1) {
        hit.VampireValue = 25;
        hit.SetSourceCharacter(player);
      }
      canvas->OnShowHitValue(hit, i % 10 == 2 ? player : monsters[static_cast<size_t>(i % kBars)]);
    }
    for (int i = 0; i < kBars; ++i) {
      CharacterControl* monster = monsters[static_cast<size_t>(i)];
      const float a = static_cast<float>(frame) * 0.05f + static_cast<float>(i);
      const engine::Vector3 step = engine::Vector3{std::cos(a), 0, std::sin(a)} * 0.05f;
      monster->transform()->SetPosition(monster->transform()->position() + step);
      monster->CharacterData->DirectSetHP(1000000 - (frame * 37 + i * 1000) % 900000);
    }
    canvas->LastBloodSort = 0;
    canvas->BloodUISort();
    runtime.Step(kFrame);
    ++frame;
  }
  state.SetItemsProcessed(state.iterations() * kHitsPerFrame);
}
BENCHMARK(CanvasFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
