/*
 * Moves a glint along its bar: Start measures the bar's width once and Update scales it by the
 * current fill, so later resizes go unnoticed.
 */
#include "battle/hud/HPBarLightControl.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

void HPBarLightControl::Start() {
  if (const engine::Image* bar = HPBar.get())
    if (const auto* rect = bar->GetComponent<engine::RectTransform>()) HPBarWidth = rect->rect().width;
  SelfImage = GetComponent<engine::Image>();
}

void HPBarLightControl::Update() {
  const engine::Image* bar = HPBar.get();
  if (!bar) return;
  transform()->SetLocalPosition({HPBarWidth * bar->fillAmount, 0, 0});
}
