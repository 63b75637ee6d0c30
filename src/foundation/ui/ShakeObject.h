#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

#include <boost/describe.hpp>

#include <string_view>

// Shakes its object about its rest position on unscaled time: the offset
// is _ShakeVector × sin(_ShakeFrequency × r), r the seconds left, and its
// amplitude falls linearly to nothing over the last second. Between shakes
// the object stays where the last step left it, within a frame's fraction
// of the vector from its rest position.
class ShakeObject : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "ShakeObject";

  engine::Vector3 _ShakeVector{0, 3, 0};
  float _ShakeFrequency = 4;
  float _ShakeTime = 1;
  // Seconds left; 0 while still.
  float _UpdateShakeTime = 0;
  // The local position when it first ran.
  engine::Vector3 DefaultPos;
  // Starts a short test shake at the next frame (a switch for designers).
  bool Test = false;

  void StartShake(engine::Vector3 inShakeVector, float inShakeFrequency, float inShakePeriod);

 protected:
  void Start() override { DefaultPos = transform()->localPosition(); }
  void Update() override;

 private:
  void ShakeStep();
};
BOOST_DESCRIBE_STRUCT(ShakeObject, (engine::Behaviour), (_ShakeVector, _ShakeFrequency, _ShakeTime, Test))
