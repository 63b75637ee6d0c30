/*
 * Loads the canvas and its hit numbers, creates health bars for characters and breakable objects,
 * and shows damage, healing and text over characters. GetCanvas delivers an instance through a
 * callback, and Init then fills three pools of reusable numbers over several frames. Showing a
 * number picks a pool by who was hit and whether the hit was critical, then takes the next number
 * in turn. Character bars are also kept in BloodList, which BloodUISort orders by distance from
 * the camera.
 */
#include "battle/hud/BattleHPBarCanvas.h"

#include "app/GameControl.h"
#include "app/MiscSetting.h"
#include "battle/characters/CharacterControl.h"
#include "battle/hud/ComboHitControl.h"
#include "battle/hud/HPBarLightControl.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/BreakObjectControl.h"
#include "battle/scene/GameCameraControl.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Canvas.h"
#include "foundation/resources/AssetBundleControl.h"
#include "foundation/resources/FileSystem.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// A load's answer, kept apart from the task that waits for it.
struct Loaded {
  engine::Ref<engine::GameObject> value;
};

// The callback shares ownership of the result, so an answer that comes after the waiting task has
// ended still writes to live memory.
FileSystem::Callback<engine::GameObject> Receive(const std::shared_ptr<Loaded>& inLoaded) {
  return [inLoaded](engine::GameObject* inTemplate) { inLoaded->value = inTemplate; };
}

// The callback is taken by value because the coroutine keeps running after the caller's reference
// may be gone.
engine::Task CoGetCanvas(std::function<void(BattleHPBarCanvas*)> inCallback) {
  auto loaded = std::make_shared<Loaded>();
  engine::Task load =
      FileSystem::Instance().CoLoadGameObjectAsync(std::string(BattleHPBarCanvas::Name), Receive(loaded));
  co_yield std::move(load);
  const engine::GameObject* source = loaded->value.get();
  const BattleHPBarCanvas* prefab = source ? source->GetComponent<BattleHPBarCanvas>() : nullptr;
  // A failed load and an object without the component end alike: the caller still gets an answer,
  // a null canvas.
  if (!prefab) {
    engine::Log::Errorf("[BattleHPBarCanvas] no HP-bar canvas in \"{}\"", BattleHPBarCanvas::Name);
    if (inCallback) inCallback(nullptr);
    co_return;
  }
  BattleHPBarCanvas* canvas = FileSystem::InstantiateObject(prefab);
  if (inCallback) inCallback(canvas);
}

CharacterControl* MainPlayer() {
  const BattleStageControl* battle = BattleStageControl::Instance();
  return battle ? battle->MainPlayerControl.get() : nullptr;
}

}  // namespace

void BattleHPBarCanvas::GetCanvas(const std::function<void(BattleHPBarCanvas*)>& inCallback) {
  GameControl::Instance()->StartCoroutine(CoGetCanvas(inCallback));
}

void BattleHPBarCanvas::RegisterTypes() {
  engine::ComponentRegistry::Register<BattleHPBarCanvas>();
  engine::ComponentRegistry::Register<BloodControl>();
  engine::ComponentRegistry::Register<ObjectBloodControl>();
  engine::ComponentRegistry::Register<HitValueControl>();
  engine::ComponentRegistry::Register<HPBarLightControl>();
  engine::ComponentRegistry::Register<ComboHitControl>();
}

void BattleHPBarCanvas::Start() {
  if (engine::Canvas* canvas = GetComponent<engine::Canvas>()) canvas->worldCamera = engine::Camera::main();
}

engine::Task BattleHPBarCanvas::Init() {
  // The canvas can be destroyed while this task is suspended, so self is tested after each yield
  // before any member is touched.
  engine::Ref<BattleHPBarCanvas> self = this;
  if (HitValueRoot) HitValueRoot->gameObject()->SetActive(true);
  auto loaded = std::make_shared<Loaded>();
  engine::Task load = FileSystem::Instance().CoLoadGameObjectAsync(std::string(HitValueName), Receive(loaded));
  co_yield std::move(load);
  if (!self) co_return;
  const engine::GameObject* source = loaded->value.get();
  const HitValueControl* prefab = source ? source->GetComponent<HitValueControl>() : nullptr;
  if (!prefab) co_return;
  for (int pass = 0; pass < kPoolPasses; ++pass) {
    // The normal pool is listed twice, so each pass adds two normal numbers, one critical and one
    // for the main player. Yielding after each pass spreads the cost of creation over frames.
    for (HitValuePool* pool : {&HitValueList, &HitValueList, &CrtHitValueList, &PlayerHitValueList}) {
      HitValueControl* number = FileSystem::InstantiateObject(prefab);
      if (!number) continue;
      AssetBundleControl::ResetFont(number->gameObject());
      if (HitValueRoot) number->transform()->SetParent(HitValueRoot->transform(), false);
      number->gameObject()->SetActive(false);
      pool->push_back(number);
    }
    engine::Log::Info("[BattleHPBarCanvas] hit numbers made");
    co_yield engine::NextFrame{};
    if (!self) co_return;
  }
}

// Links both ways: the bar knows its character, and the character's BloodUI lets
// OnCharacterDestory find the bar again. Returns null when the prefab or the character is absent.
BloodControl* BattleHPBarCanvas::CreateBloodUI(CharacterControl* inCharacter, float inShowHeight) {
  if (!BloodUIPrefab || !inCharacter) return nullptr;
  BloodControl* bar = FileSystem::InstantiateObject(BloodUIPrefab.get());
  if (!bar) return nullptr;
  if (HPBarRoot) bar->transform()->SetParent(HPBarRoot->transform(), false);
  bar->transform()->SetLocalScale({kBarScale, kBarScale, kBarScale});
  bar->Follow3D = inCharacter->transform();
  bar->TargetCharacter = inCharacter;
  bar->Height = inShowHeight;
  bar->gameObject()->set_name(inCharacter->gameObject()->name());
  inCharacter->BloodUI = bar;
  BloodList.push_back(bar);
  return bar;
}

// Unlike a character's bar, this one is not put into BloodList, so BloodUISort leaves it out of
// the ordering.
ObjectBloodControl* BattleHPBarCanvas::CreateBreakBloodUI(::BreakObjectControl* inBreakObject, float inShowHeight) {
  if (!ObjectBloodUIPrefab || !inBreakObject) return nullptr;
  ObjectBloodControl* bar = FileSystem::InstantiateObject(ObjectBloodUIPrefab.get());
  if (!bar) return nullptr;
  bar->gameObject()->SetActive(true);
  if (HPBarRoot) bar->transform()->SetParent(HPBarRoot->transform(), false);
  bar->transform()->SetLocalScale({kBarScale, kBarScale, kBarScale});
  bar->Follow3D = inBreakObject->transform();
  bar->BreakObjectControl = inBreakObject;
  bar->Height = inShowHeight;
  return bar;
}

// Only takes the bar out of the list and does not destroy it. It must run while BloodUI still
// points at the bar; otherwise only dead entries are removed.
void BattleHPBarCanvas::OnCharacterDestory(CharacterControl* inCharacter) {
  if (!inCharacter) return;
  const BloodControl* bar = inCharacter->BloodUI.get();
  std::erase_if(BloodList, [bar](const engine::Ref<BloodControl>& entry) { return !entry || entry.get() == bar; });
}

void BattleHPBarCanvas::BloodUISort() {
  const float now = engine::Time::time();
  if (now <= LastBloodSort) return;
  // Set before the camera is looked up, so a missing camera also waits a full interval before the
  // next try.
  LastBloodSort = now + kSortInterval;
  const BattleStageControl* battle = BattleStageControl::Instance();
  const GameCameraControl* camera = battle ? battle->GameCameraControl.get() : nullptr;
  if (!camera) return;
  const engine::Vector3 eye = camera->transform()->position();
  // Dead entries go first, because the loop below uses each bar without testing it.
  std::erase_if(BloodList, [](const engine::Ref<BloodControl>& entry) { return !entry; });

  struct Entry {
    float distance;
    engine::Ref<BloodControl> bar;
  };
  std::vector<Entry> entries;
  entries.reserve(BloodList.size());
  for (const auto& bar : BloodList) {
    const CharacterControl* character = bar->TargetCharacter.get();
    // Squared distances give the same order as real ones: 5 and 2 become 25 and 4. A bar without a
    // character counts as 0 and sorts with the nearest.
    const float distance = character ? (character->transform()->position() - eye).sqrMagnitude() : 0.0f;
    entries.push_back({distance, bar});
  }
  // Farthest first, so the nearest bar ends with the highest sibling index.
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.distance > b.distance; });
  for (size_t i = 0; i < entries.size(); ++i) {
    BloodList[i] = entries[i].bar;
    BloodList[i]->transform()->SetSiblingIndex(static_cast<int>(i));
  }
}

BattleHPBarCanvas::HitValuePool& BattleHPBarCanvas::GetHitValueList(const CharacterControl* inCharacter,
                                                                     bool isCritical) {
  // The main player is tested before the critical flag, so even a critical hit on that character
  // uses the player pool. The null test keeps a missing character from matching a missing main
  // player.
  if (inCharacter && inCharacter == MainPlayer()) return PlayerHitValueList;
  return isCritical ? CrtHitValueList : HitValueList;
}

// Takes the front number and puts it at the back: A, B, C returns A and leaves B, C, A. The
// longest-used number is therefore reused first, whether or not it is still showing. An empty
// pool, as before Init has filled it, gives null.
HitValueControl* BattleHPBarCanvas::NextHitValue(HitValuePool& ioPool) {
  // Numbers taken away with the scene drop out of the turn.
  std::erase_if(ioPool, [](const engine::Ref<HitValueControl>& entry) { return !entry; });
  if (ioPool.empty()) return nullptr;
  engine::Ref<HitValueControl> first = std::move(ioPool.front());
  ioPool.erase(ioPool.begin());
  ioPool.push_back(first);
  return first.get();
}

// Text has no critical variant, so it draws from the normal or the player pool.
void BattleHPBarCanvas::OnShowHitText(const std::string& inText, CharacterControl* inCharacter) {
  if (!inCharacter || !inCharacter->Visible()) return;
  if (HitValueControl* number = NextHitValue(GetHitValueList(inCharacter, false)))
    number->OnShow(inText, inCharacter, inCharacter->HitUIHeight + MiscSetting::Instance().BuffTextHeight);
}

void BattleHPBarCanvas::OnShowHitValue(const DamageInfo& inInfo, CharacterControl* inCharacter) {
  if (!inCharacter || !inCharacter->Visible()) return;
  HitValuePool& pool = GetHitValueList(inCharacter, inInfo.IsCriticalHit);
  HitValueControl* number = NextHitValue(pool);
  if (!number) return;
  number->OnShow(inInfo, inCharacter, inCharacter->HitUIHeight);

  // The source need not be a character; the cast gives null for anything else, and no healing
  // number is shown.
  engine::Ref<engine::Component> source = inInfo.GetSourceCharacter();
  auto* attacker = dynamic_cast<CharacterControl*>(source.get());
  if (!attacker || inInfo.VampireValue <= 0) return;
  DamageInfo heal;
  heal.Damage = inInfo.VampireValue;
  heal.IsBUFF = true;
  // The healing number appears over the attacker but comes from the pool chosen for the character
  // that was hit. A VampireValue of 20 shows a second number of 20.
  if (HitValueControl* next = NextHitValue(pool)) next->OnShow(heal, attacker, attacker->HitUIHeight);
}
