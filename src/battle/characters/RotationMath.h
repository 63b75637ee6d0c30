#pragma once

#include "engine/core/Math.h"

// The linear (not spherical) blend of two rotations the combatant turns by:
// along the shorter way, normalised, the factor clamped to 0 .. 1.
inline engine::Quaternion LerpRotation(engine::Quaternion a, engine::Quaternion b, float t) {
  t = engine::Mathf::Clamp01(t);
  const float sign = engine::Quaternion::Dot(a, b) < 0.0f ? -1.0f : 1.0f;
  const float s = 1.0f - t;
  const float u = t * sign;
  return engine::Quaternion{a.x * s + b.x * u, a.y * s + b.y * u, a.z * s + b.z * u, a.w * s + b.w * u}.normalized();
}
