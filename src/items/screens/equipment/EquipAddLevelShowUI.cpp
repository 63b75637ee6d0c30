/*
 * Plays a timed show on an item icon, either for fed materials or for one class-up effect. Each
 * SetData method stores the done action in onSkip, loads the icon hidden and starts a coroutine,
 * whose first step, BeginShow, reveals the icon. Effects load asynchronously, and the flying ones
 * land in _EffectObject, from where Update pulls them toward the icon each frame. The end of the
 * coroutine and the skip button both run the done action and close the panel, while OnDisable
 * stops the coroutines and destroys the class-up effect.
 */
#include "items/screens/equipment/EquipAddLevelShowUI.h"

#include "app/MiscSetting.h"
#include "engine/core/Transform.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/resources/FileSystem.h"
#include "items/screens/inventory/ItemIconControl.h"

#include <utility>

::ShakeObject* EquipAddLevelShowUI::ShakeObject() {
  if (!ItemIcon) return nullptr;
  engine::GameObject* go = ItemIcon->gameObject();
  ::ShakeObject* shaker = go->GetComponent<::ShakeObject>();
  return shaker ? shaker : go->AddComponent<::ShakeObject>();
}

engine::Vector3 EquipAddLevelShowUI::IconPosition() const {
  // Without an icon the position falls back to the origin, so callers need no null check.
  return ItemIcon ? ItemIcon->transform()->position() : engine::Vector3::zero();
}

void EquipAddLevelShowUI::MakeEffect(const std::string& inPath, engine::Vector3 inPosition,
                                     engine::GameObject* inParent, std::function<void(EffectControl*)> onMade) {
  // An empty path loads nothing but still answers onMade, at once and with null.
  if (inPath.empty()) {
    if (onMade) onMade(nullptr);
    return;
  }
  // When the load ends, a parent that is gone and a parent never given both read as null.
  // hasParent keeps the two cases apart.
  FileSystem::Instance().LoadGameObjectAsync(
      inPath, [inPosition, parent = engine::Ref<engine::GameObject>(inParent), hasParent = inParent != nullptr,
               onMade = std::move(onMade)](engine::GameObject* prefab) {
        EffectControl* source = prefab ? prefab->GetComponent<EffectControl>() : nullptr;
        // A parent that went meanwhile takes no effect.
        EffectControl* made = source && (!hasParent || parent)
                                  ? EffectControl::CreateEffectByPrefab(source, inPosition,
                                                                        engine::Quaternion::identity(), true,
                                                                        hasParent ? parent.get() : nullptr)
                                  : nullptr;
        if (onMade) onMade(made);
      });
}

void EquipAddLevelShowUI::ShowIcon(const ItemData& inItemData) {
  if (!ItemIcon) return;
  EngineHelper::SetActivity(ItemIcon.get(), false);
  ItemIcon->SetItemData(inItemData);
  ItemIcon->SetOnClick(nullptr);
}

void EquipAddLevelShowUI::BeginShow() {
  EngineHelper::SetActivity(ItemIcon.get(), true);
  // Drops the references of an earlier show, so Update moves only effects made from here on.
  _EffectObject.clear();
  if (Animator) Animator->SetTrigger("Fly");
}

void EquipAddLevelShowUI::SetData_AddExp(const ItemData& inItemData,
                                         std::vector<engine::GameObject*> inMaterialItemObject,
                                         std::function<void()> inCallback) {
  onSkip = std::move(inCallback);
  ShowIcon(inItemData);
  std::vector<engine::Ref<engine::GameObject>> materials;
  // The coroutine outlives this call by many frames, so the raw pointers become Refs it can test
  // before each use.
  for (engine::GameObject* go : inMaterialItemObject) materials.emplace_back(go);
  StartCoroutine(CoAddExp(std::move(materials)));
}

void EquipAddLevelShowUI::SetData_AddClass(const ItemData& inItemData, std::function<void()> inCallback) {
  onSkip = std::move(inCallback);
  ShowIcon(inItemData);
  StartCoroutine(CoAddClass());
}

engine::Task EquipAddLevelShowUI::CoAddExp(std::vector<engine::Ref<engine::GameObject>> inMaterials) {
  BeginShow();
  co_yield engine::WaitForSeconds{0.5f};
  const MiscSetting& settings = MiscSetting::Instance();
  for (const engine::Ref<engine::GameObject>& material : inMaterials) {
    // A material cell gone meanwhile flashes nothing but keeps the rhythm.
    if (material) {
      const engine::Vector3 from = material->transform()->position();
      MakeEffect(settings.FX_UI_ItemUP, from, nullptr);
      engine::Ref<EquipAddLevelShowUI> self(this);
      MakeEffect(settings.FX_UI_ItemUP_2, from, nullptr, [self](EffectControl* flying) {
        if (!flying || !self) return;
        // The same EffectFlyTime is the wait in CoIconReaction, which keeps the flight and the
        // icon's hit in step.
        flying->LiveTime = self->EffectFlyTime;
        self->_EffectObject.emplace_back(flying);
      });
    }
    // The icon answers each flash EffectFlyTime after it, on its own, while
    // the next material flashes.
    StartCoroutine(CoIconReaction());
    // With both times at 0.2, three materials flash at about 0.5, 0.7 and 0.9 seconds and the icon
    // reacts at 0.7, 0.9 and 1.1. The big shake follows at 1.3.
    co_yield engine::WaitForSeconds{MaterialFlashInterval};
  }
  co_yield engine::WaitForSeconds{0.2f};
  if (::ShakeObject* shaker = ShakeObject()) shaker->StartShake({10.02f, 10.05f, 0.02f}, 100, 0.5f);
  co_yield engine::WaitForSeconds{0.4f};
  co_yield engine::WaitForEndOfFrame{};
  MakeEffect(settings.FX_UI_ItemUP_4, IconPosition(), nullptr);
  co_yield engine::WaitForSeconds{FinishToInfoDelay};
  Finish();
}

engine::Task EquipAddLevelShowUI::CoIconReaction() {
  co_yield engine::WaitForSeconds{EffectFlyTime};
  if (::ShakeObject* shaker = ShakeObject()) shaker->StartShake({10.01f, 10.03f, 0.01f}, 100, 0.15f);
  MakeEffect(MiscSetting::Instance().FX_UI_ItemUP_3, IconPosition(), nullptr);
}

engine::Task EquipAddLevelShowUI::CoAddClass() {
  BeginShow();
  co_yield engine::WaitForSeconds{0.5f};
  engine::Ref<EquipAddLevelShowUI> self(this);
  MakeEffect(MiscSetting::Instance().FX_UI_ClassUP, engine::Vector3::zero(), ItemIcon ? ItemIcon->gameObject() : nullptr,
             [self](EffectControl* effect) {
               if (self) self->theDelEffect = effect;
             });
  co_yield engine::WaitForSeconds{1.8f};
  Finish();
}

void EquipAddLevelShowUI::Finish() {
  // Calling a copy keeps the function alive even if the action replaces or clears onSkip while it
  // runs.
  std::function<void()> done = onSkip;
  if (done) done();
  ClosePanel();
}

void EquipAddLevelShowUI::OnSkip() {
  std::function<void()> done = onSkip;
  if (done) done();
  ClosePanel();
}

void EquipAddLevelShowUI::DropClassUpEffect() {
  if (theDelEffect) engine::Destroy(theDelEffect->gameObject());
  theDelEffect = nullptr;
}

void EquipAddLevelShowUI::OnEnable() { DropClassUpEffect(); }

void EquipAddLevelShowUI::OnDisable() {
  // Ends the pending steps, so none of them reaches Finish and calls the done action after the
  // panel is hidden.
  StopAllCoroutines();
  DropClassUpEffect();
}

void EquipAddLevelShowUI::Update() {
  // Without an icon IconPosition gives the origin, and the effects would drift there.
  if (_EffectObject.empty() || !ItemIcon || !ItemIcon->ItemData()) return;
  const engine::Vector3 target = IconPosition();
  for (const engine::Ref<EffectControl>& effect : _EffectObject) {
    if (!effect) continue;
    engine::Transform* t = effect->transform();
    const engine::Vector3 from = t->position();
    // At a speed of 0.1, an effect 100 units away is 90 away after one frame and 81 after two, so
    // it slows as it nears the icon.
    t->SetPosition(from + (target - from) * FlyEffectSpeed);
  }
}
