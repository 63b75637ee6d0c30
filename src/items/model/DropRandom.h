#pragma once

#include "foundation/core/MathHelper.h"

#include <cstdint>
#include <limits>

// The drop tables' draws from the shared generator.
namespace drop_random {

// A whole number from inMin to inMax, both ends included; equal bounds give
// that number without a draw. Bounds that break the tables' rule (inMin
// above inMax + 1) give the lower bound too, so the generator never sees an
// inverted range.
inline int32_t WholeNumber(int32_t inMin, int32_t inMax) {
  if (inMin >= inMax) return inMin;
  return MathHelper::RandomInt(inMin, inMax, true);
}

// A draw in [inMin, inMax).
inline float Draw(float inMin, float inMax) { return MathHelper::RandomFloat(inMin, inMax); }

// Amounts add up without wrapping.
inline int32_t Add(int32_t a, int32_t b) {
  const int64_t sum = int64_t{a} + b;
  if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(sum);
}

}  // namespace drop_random
