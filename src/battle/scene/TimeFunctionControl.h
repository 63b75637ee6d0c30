#pragma once

#include "engine/core/Component.h"
#include "engine/runtime/Task.h"
#include "foundation/effects/CameraShakeSetting.h"

#include <boost/describe.hpp>

#include <string_view>

// A timed function of the battle scene: shakes the battle camera every Period
// seconds of game time (earthquakes, machinery). It runs from its object's
// start until the object is switched off or destroyed, and is not started
// again by a later activation.
//
// Main thread only.
class TimeFunctionControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "TimeFunctionControl";

  float Period = 5;
  // No shake unless its ShakePeriod is above 0.
  ::CameraShakeSetting CameraShakeSetting;

  engine::Task ProcessFunction();

 protected:
  void Start() override;
};
BOOST_DESCRIBE_STRUCT(TimeFunctionControl, (engine::Behaviour), (Period, CameraShakeSetting))
