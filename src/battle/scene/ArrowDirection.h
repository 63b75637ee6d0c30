#pragma once

#include "engine/core/Component.h"

#include <boost/describe.hpp>

#include <string_view>

// The guide-arrow projector under the controlled hero. The combatant makes it
// from the build's template and keeps it; where it points comes with the
// level's guide.
class ArrowDirection : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "ArrowDirection";
};
BOOST_DESCRIBE_STRUCT(ArrowDirection, (engine::Behaviour), ())
