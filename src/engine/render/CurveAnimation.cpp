/*
 * Advances the clock on each unpaused update and settles what happens at the end.
 */
#include "engine/render/CurveAnimation.h"

#include "engine/runtime/Time.h"

#include <cmath>

namespace engine {

void CurveAnimation::Update() {
  if (paused_) return;
  time_ += Time::deltaTime();
  if (time_ < duration) return;
  // With duration 1 a looping clock at 1.25 becomes 0.25, keeping the overshoot; the check keeps a
  // zero duration out of fmod, which would give NaN.
  time_ = loop && duration > 0.0f ? std::fmod(time_, duration) : duration;
}

}  // namespace engine
