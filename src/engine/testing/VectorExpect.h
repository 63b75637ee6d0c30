#pragma once

#include "engine/core/Math.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace engine::testing {

inline std::string VectorText(Vector3 v) {
  std::ostringstream os;
  os << '(' << v.x << ", " << v.y << ", " << v.z << ')';
  return os.str();
}

// Component-wise closeness; the message shows both vectors whole, since one
// component alone rarely says which way a result went wrong.
inline void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << VectorText(actual) << " vs " << VectorText(expected);
  EXPECT_NEAR(actual.y, expected.y, tolerance) << VectorText(actual) << " vs " << VectorText(expected);
  EXPECT_NEAR(actual.z, expected.z, tolerance) << VectorText(actual) << " vs " << VectorText(expected);
}

}  // namespace engine::testing
