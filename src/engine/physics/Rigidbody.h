#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <boost/describe.hpp>

#include <string_view>

namespace engine {

// A body's velocity, as code that drives a body sets it. The headless
// physics has no dynamics: nothing integrates the velocity, so it is the
// observable result of the driving code.
class Rigidbody : public Component {
 public:
  static constexpr std::string_view kTypeName = "Rigidbody";

  Vector3 velocity{};
};
BOOST_DESCRIBE_STRUCT(Rigidbody, (Component), ())

}  // namespace engine
