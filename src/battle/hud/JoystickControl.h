#pragma once

#include "engine/core/Component.h"

#include <boost/describe.hpp>

#include <string_view>

// The movement joystick of the battle HUD. So far only its presence counts:
// the HUD finds it by its object's name; reading the pointer comes with the
// joystick.
class JoystickControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "JoystickControl";
};
BOOST_DESCRIBE_STRUCT(JoystickControl, (engine::Behaviour), ())
