/*
 * Writes the "_Flash" and "_Color" values of a body's materials and puts the saved looks back. The
 * map of renderers is built at the first use, before a look is written, so it holds what each
 * renderer looked like beforehand. Flash only sets the start value and the timer; Update does the
 * fading and the writing. A colour look is written at once and raises IsChangeColor, which holds
 * Update off until ResetRenderer clears it.
 */
#include "battle/characters/FlashControl.h"

#include "app/MiscSetting.h"
#include "battle/characters/CharacterControl.h"
#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"

#include <algorithm>

void FlashControl::ResetFlashControl(CharacterControl* inCharacterControl) {
  if (!inCharacterControl) return;
  if (FlashControl* old = inCharacterControl->GetComponent<FlashControl>()) old->ResetFlashControl();
  else inCharacterControl->gameObject()->AddComponent<FlashControl>();
}

// The template fields are carried over by hand, since AddComponent starts from the defaults. The
// fresh component begins idle and without a map.
void FlashControl::ResetFlashControl() {
  engine::GameObject* owner = gameObject();
  if (!owner) return;
  FlashControl* fresh = owner->AddComponent<FlashControl>();
  fresh->IsTransparent = IsTransparent;
  fresh->CustomRenderMap = CustomRenderMap;
  fresh->MaxFlashValue = MaxFlashValue;
  engine::Destroy(this);
}

// Renderers listed in CustomRenderMap skip the particle, shadow and own-flash filters below. The
// list is passed over when it is empty or inUseCustom is false.
std::vector<FlashControl::SourceRenderer> FlashControl::BuildMap(bool inUseCustom) const {
  std::vector<engine::Renderer*> renderers;
  if (inUseCustom && !CustomRenderMap.empty()) {
    for (const auto& renderer : CustomRenderMap)
      if (renderer) renderers.push_back(renderer.get());
  } else {
    for (engine::Renderer* renderer : gameObject()->GetComponentsInChildren<engine::Renderer>(false)) {
      engine::GameObject* go = renderer->gameObject();
      if (go->GetComponent<engine::ParticleSystem>()) continue;
      if (go->name() == "Shadow") continue;
      // A body part with its own flash control flashes on its own.
      if (const FlashControl* other = go->GetComponent<FlashControl>(); other && other != this) continue;
      renderers.push_back(renderer);
    }
  }
  std::vector<SourceRenderer> map;
  for (engine::Renderer* renderer : renderers) {
    std::shared_ptr<engine::Material> own = renderer->material();
    // The saved look is a copy, so later looks on the renderer's material
    // leave it as it was.
    std::shared_ptr<engine::Material> saved = own ? std::make_shared<engine::Material>(*own) : nullptr;
    const engine::Color colour =
        saved && saved->HasProperty(ColorProperty) ? saved->GetColor(ColorProperty) : engine::Color::black();
    map.emplace_back(renderer, saved, colour);
  }
  return map;
}

// m_MapBuilt, not an empty list, marks the map as built, so a body without renderers is not
// searched again at every call.
std::vector<FlashControl::SourceRenderer>& FlashControl::RendererMap() {
  if (!m_MapBuilt) {
    m_MapBuilt = true;
    _RendererMap = BuildMap(true);
  }
  return _RendererMap;
}

// Passes false, so CustomRenderMap plays no part, and the looks of this moment become the ones
// ResetRenderer returns to.
void FlashControl::SaveNowSetting() {
  m_MapBuilt = true;
  _RendererMap = BuildMap(false);
}

void FlashControl::Flash() {
  if (IsTransparent || !gameObject() || !gameObject()->activeInHierarchy()) return;
  const MiscSetting& setting = MiscSetting::Instance();
  FlashTime = setting.FlashTime;
  // With a set value of 15 and a MaxFlashValue of 10, the flash starts at 10.
  FlashValue = std::min(setting.FlashValue, MaxFlashValue);
  set_enabled(true);
}

void FlashControl::Update() {
  if (IsChangeColor) return;
  const float dt = engine::Time::deltaTime();
  FlashTime -= dt;
  // The lerp below only comes near 1, so the end of the timer writes exactly 1.
  if (FlashTime <= 0) {
    FlashValue = 1;
    SetFlashValue();
    set_enabled(false);
    return;
  }
  // A frame of 0.05 s closes 0.4 of the gap to 1: 15 becomes 9.4, then 6.04.
  FlashValue = engine::Mathf::Lerp(FlashValue, 1, dt * 8);
  SetFlashValue();
}

void FlashControl::OnDisable() {
  // SetFlashValue would build the map just to write the normal value.
  if (!m_MapBuilt) return;
  FlashValue = 1;
  SetFlashValue();
}

void FlashControl::SetFlashValue() {
  for (SourceRenderer& entry : RendererMap()) {
    engine::Renderer* renderer = entry.Renderer.get();
    if (!renderer) continue;
    for (const auto& material : renderer->materials())
      if (material) material->SetFloat(FlashProperty, FlashValue);
  }
  // Renderers to be dropped still get this value; erasing after the loop keeps its iteration
  // valid.
  for (const auto& gone : m_TempDeleteList)
    std::erase_if(_RendererMap, [&](const SourceRenderer& entry) { return entry.Renderer.get() == gone.get(); });
  m_TempDeleteList.clear();
}

void FlashControl::ColourLook(engine::Color inColor, float inFlashValue) {
  set_enabled(true);
  for (SourceRenderer& entry : RendererMap()) {
    engine::Renderer* renderer = entry.Renderer.get();
    if (!renderer) continue;
    for (const auto& material : renderer->materials())
      if (material) material->SetColor(ColorProperty, inColor);
  }
  FlashValue = inFlashValue;
  SetFlashValue();
  // A Flash during the look changes only the fields, because Update returns before it writes.
  IsChangeColor = true;
  FlashTime = 0;
}

void FlashControl::PowerBody() {
  const MiscSetting& setting = MiscSetting::Instance();
  ColourLook(setting.PowerBodyColor, setting.PowerBodyFlashValue);
}

void FlashControl::Freeze() {
  const MiscSetting& setting = MiscSetting::Instance();
  ColourLook(setting.FreezeColor, setting.FreezeFlashValue);
  if (CharacterAnimatorControl* animator = GetComponent<CharacterAnimatorControl>())
    if (engine::Animator* controller = animator->Animator()) controller->SetTrigger("ForceExit");
}

void FlashControl::ResetRenderer() {
  for (SourceRenderer& entry : RendererMap()) {
    engine::Renderer* renderer = entry.Renderer.get();
    if (!renderer || !entry.Material) continue;
    // The renderer gets a fresh copy of the saved look, so the saved one
    // stays clean for the next reset.
    auto restored = std::make_shared<engine::Material>(*entry.Material);
    restored->set_mainTexture(entry.Material->mainTexture());
    restored->SetColor(ColorProperty, entry.Color);
    renderer->set_material(restored);
  }
  set_enabled(false);
  // Also when it was idle already, and so hears no disable call.
  FlashValue = 1;
  SetFlashValue();
  IsChangeColor = false;
  FlashTime = 0;
}

engine::Task FlashControl::CoFlash() {
  if (IsFlash)
    ResetRenderer();
  else
    IsFlash = true;
  // If this is the first use, the map saves the looks here, before the red is written.
  for (SourceRenderer& entry : RendererMap())
    if (engine::Renderer* renderer = entry.Renderer.get())
      if (std::shared_ptr<engine::Material> material = renderer->material())
        material->SetColor(ColorProperty, engine::Color::red());
  co_yield engine::WaitForSeconds{MiscSetting::Instance().FlashTime};
  IsFlash = false;
  ResetRenderer();
}
