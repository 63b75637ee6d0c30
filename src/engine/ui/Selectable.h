#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIEvent.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>

namespace engine {

// A control the player can operate. It reacts only while it is active,
// enabled and interactable, and no canvas group above it forbids
// interaction. Visual transitions are not kept headless.
class Selectable : public Behaviour {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;

  bool IsInteractable() const;
};
BOOST_DESCRIBE_STRUCT(Selectable, (Behaviour), (interactable, targetGraphic))

// Runs onClick when tapped (pressed and released over it).
class Button : public Selectable, public IPointerClickHandler {
 public:
  static constexpr std::string_view kTypeName = "Button";

  UIEvent<> onClick;

  // What a tap does, for code that presses the button itself.
  void Press();
  void OnPointerClick(PointerEventData& eventData) override;
};
BOOST_DESCRIBE_STRUCT(Button, (Selectable), (onClick))

class ToggleGroup;

// An on/off switch. In a group, switching one on switches the others off;
// unless the group allows all off, the last one on stays on.
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  static constexpr std::string_view kTypeName = "Toggle";

  // The state as the template sets it; change it through SetIsOn.
  bool m_IsOn = false;
  Ref<ToggleGroup> group;
  // The check mark, enabled while on.
  Ref<Graphic> graphic;
  UIEvent<bool> onValueChanged;

  bool isOn() const { return m_IsOn; }
  void SetIsOn(bool value) { Set(value, true); }
  void SetIsOnWithoutNotify(bool value) { Set(value, false); }
  void OnPointerClick(PointerEventData& eventData) override;

 protected:
  void OnEnable() override;

 private:
  friend class ToggleGroup;
  void Set(bool value, bool notify);
  void ShowGraphic();
};
BOOST_DESCRIBE_STRUCT(Toggle, (Selectable), (m_IsOn, group, graphic, onValueChanged))

class ToggleGroup : public Behaviour {
 public:
  static constexpr std::string_view kTypeName = "ToggleGroup";

  bool allowSwitchOff = false;

  // The active toggles of the group, in hierarchy order.
  std::vector<Toggle*> Toggles() const;
  std::vector<Toggle*> ActiveToggles() const;
  bool AnyTogglesOn() const;
  void SetAllTogglesOff(bool sendCallback = true);
  // Switches every other toggle of the group off.
  void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);

 protected:
  // A group that may not be all off starts with its first toggle on.
  void Start() override;
};
BOOST_DESCRIBE_STRUCT(ToggleGroup, (Behaviour), (allowSwitchOff))

}  // namespace engine
