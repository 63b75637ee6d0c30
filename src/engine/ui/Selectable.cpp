/*
 * Lets clicks through only to interactable controls and keeps grouped toggles in agreement. A
 * click on a toggle and the public setters meet in Toggle::Set, which consults the group; the
 * group then switches the other members off directly.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

bool Selectable::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(*gameObject());
}

void Button::Press() {
  if (IsInteractable()) onClick.Invoke(gameObject());
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Toggle::OnEnable() { ShowGraphic(); }

void Toggle::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) SetIsOn(!m_IsOn);
}

void Toggle::Set(bool value, bool notify) {
  const bool before = m_IsOn;
  m_IsOn = value;
  ToggleGroup* g = group.get();
  if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
    // m_IsOn is already stored, so AnyTogglesOn sees the new state. Switching off the only toggle
    // that is on finds none left and turns it on again, and as the value then equals before, no
    // event is raised.
    if (m_IsOn || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
      m_IsOn = true;
      g->NotifyToggleOn(*this, notify);
    }
  }
  ShowGraphic();
  if (notify && m_IsOn != before) onValueChanged.Invoke(gameObject(), m_IsOn);
}

void Toggle::ShowGraphic() {
  if (Graphic* mark = graphic.get()) mark->set_enabled(m_IsOn);
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : GameObject::FindObjectsOfType<Toggle>(false))
    if (t->group.get() == this && t->isActiveAndEnabled()) out.push_back(t);
  return out;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : Toggles())
    if (t->isOn()) out.push_back(t);
  return out;
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  const bool allowed = allowSwitchOff;
  // Lifted for the loop, as Set would otherwise turn the last toggle back on.
  allowSwitchOff = true;
  for (Toggle* t : Toggles()) t->Set(false, sendCallback);
  allowSwitchOff = allowed;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
  for (Toggle* t : Toggles()) {
    if (t == &toggle || !t->isOn()) continue;
    // Written directly, so the group rule in Set does not run again.
    t->m_IsOn = false;
    t->ShowGraphic();
    if (sendCallback) t->onValueChanged.Invoke(t->gameObject(), false);
  }
}

void ToggleGroup::Start() {
  if (allowSwitchOff || AnyTogglesOn()) return;
  const auto toggles = Toggles();
  // SetIsOn notifies, so listeners hear of this initial choice.
  if (!toggles.empty()) toggles.front()->SetIsOn(true);
}

}  // namespace engine
