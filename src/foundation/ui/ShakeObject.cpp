/*
 * StartShake sets the countdown that Update spends frame by frame through ShakeStep; a new call
 * replaces a shake still under way.
 */
#include "foundation/ui/ShakeObject.h"

#include "engine/core/GameObject.h"
#include "engine/runtime/Time.h"

#include <cmath>

void ShakeObject::StartShake(engine::Vector3 inShakeVector, float inShakeFrequency, float inShakePeriod) {
  _ShakeVector = inShakeVector;
  _ShakeFrequency = inShakeFrequency;
  _ShakeTime = inShakePeriod;
  _UpdateShakeTime = inShakePeriod;
}

void ShakeObject::Update() {
  ShakeStep();
  if (Test) {
    Test = false;
    StartShake({0.03f, 0.02f, 0}, 100, 0.5f);
  }
}

void ShakeObject::ShakeStep() {
  if (_UpdateShakeTime <= 0) return;
  const float r = _UpdateShakeTime - engine::Time::unscaledDeltaTime();
  _UpdateShakeTime = r;
  const float s = std::sin(_ShakeFrequency * r);
  // The test shake has at most 0.5 s left, so it starts inside this ramp: r = 0.4 scales the sine
  // by 0.4.
  const float k = r < 1 ? s * r : s;
  transform()->SetLocalPosition(DefaultPos + _ShakeVector * k);
  if (r <= 0) {
    _ShakeVector = {};
    _ShakeFrequency = 0;
    _ShakeTime = 0;
  }
}
