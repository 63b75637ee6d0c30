#pragma once

#include "engine/core/Component.h"
#include "engine/runtime/Task.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIEvent.h"

#include <boost/describe.hpp>

#include <string_view>

// A button that reports down and up in game time. Held, it repeats its down
// event each time more than CheckTime has passed; leaving it does not let
// go. With ContinueTime above 0 a press is a timed press instead: down at
// once, again at the end of that frame and after ContinueTime seconds, then
// up, whatever the finger does meanwhile; presses during it are ignored.
// The tutorial fires OnButtonDown itself to simulate a press.
class ButtonControl : public engine::Behaviour,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IPointerExitHandler {
 public:
  static constexpr std::string_view kTypeName = "ButtonControl";

  float CheckTime = 0.1f;
  engine::UIEvent<> OnButtonDown;
  engine::UIEvent<> OnButtonUp;
  bool IsButtonDown = false;
  float timePressStarted = 0;
  float ContinueTime = 0;

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  void OnPointerExit(engine::PointerEventData&) override {}
  engine::Task ProcessContinueTime();

 protected:
  void OnEnable() override { IsButtonDown = false; }
  void Update() override;
};
BOOST_DESCRIBE_STRUCT(ButtonControl, (engine::Behaviour),
                      (CheckTime, OnButtonDown, OnButtonUp, IsButtonDown, timePressStarted, ContinueTime))
