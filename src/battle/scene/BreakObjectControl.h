#pragma once

#include "engine/core/Component.h"

#include <boost/describe.hpp>

#include <string_view>

// A breakable object of the level, keyed by its unique name in the battle
// root. Blood below 1 is broken; the hits, the pieces and the rewards come
// with the breakable objects.
class BreakObjectControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "BreakObjectControl";

  float Blood = 1;
};
BOOST_DESCRIBE_STRUCT(BreakObjectControl, (engine::Behaviour), ())
