#pragma once

#include "engine/core/Component.h"

#include <boost/describe.hpp>

#include <string_view>

// Marks an effect of a screen with how long it shows; the screens that play
// it read the time.
class UIEffect : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "UIEffect";

  float showTime = 0;
};
BOOST_DESCRIBE_STRUCT(UIEffect, (engine::Behaviour), (showTime))
