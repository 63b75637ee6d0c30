#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UIEvent.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>

// The timed event of a UI element's animation: `delay` seconds of game time
// after the element appears, the handler `method` runs on it (or above it),
// as the animation's event would call it. Toasts close themselves this way
// when their float-up is over.
class UITimedEvent : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "UITimedEvent";

  float delay = 1;
  std::string method;

 protected:
  void Update() override;
  void OnEnable() override { elapsed_ = 0; fired_ = false; }

 private:
  float elapsed_ = 0;
  bool fired_ = false;
};
BOOST_DESCRIBE_STRUCT(UITimedEvent, (engine::Behaviour), (delay, method))
