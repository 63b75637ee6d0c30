#pragma once

#include "engine/core/Math.h"

#include <boost/describe.hpp>

// How an effect shakes the battle camera: along `Vector`, at the angular
// frequency `Frequency` (radians a second), for `ShakePeriod` seconds (no
// shake unless it is above 0).
struct CameraShakeSetting {
  engine::Vector3 Vector{0.5f, 0.5f, 0.5f};
  float Frequency = 80;
  float ShakePeriod = 0;
};
BOOST_DESCRIBE_STRUCT(CameraShakeSetting, (), (Vector, Frequency, ShakePeriod))
