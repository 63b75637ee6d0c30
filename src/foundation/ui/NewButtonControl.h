#pragma once

#include "engine/core/Component.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIEvent.h"

#include <boost/describe.hpp>

#include <functional>
#include <string_view>

// A press-and-hold button that reports the press and the release. Leaving
// the button counts as a release, and so does lifting the finger after
// leaving it: the release is then reported twice, which the battle action
// button and the tutorial tolerate. Disabling it lets go silently.
class NewButtonControl : public engine::Behaviour,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler,
                         public engine::IPointerExitHandler {
 public:
  static constexpr std::string_view kTypeName = "NewButtonControl";

  engine::UIEvent<> OnButtonDown;
  engine::UIEvent<> OnButtonUp;
  // Set by code, told of each press (true) and release (false).
  std::function<void(bool)> OnPressChange;
  bool IsPress = false;

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData&) override { FireUpEvent(); }
  void OnPointerExit(engine::PointerEventData&) override { FireUpEvent(); }
  void FireUpEvent();

 protected:
  void OnDisable() override { IsPress = false; }
};
BOOST_DESCRIBE_STRUCT(NewButtonControl, (engine::Behaviour), (OnButtonDown, OnButtonUp, IsPress))
