#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// The rounding of the battle's single-precision heals to the signed 64-bit
// HP: nearest, halves to the even neighbour; beyond the range the nearest
// end, NaN gives 0.
struct RoundingRules {
  static int64_t RoundToInt64(float inValue) {
    if (std::isnan(inValue)) return 0;
    // Under the default rounding mode nearbyint takes halves to even.
    const float rounded = std::nearbyint(inValue);
    constexpr float kLimit = 9.2233720368547758e18f;  // 2^63
    if (rounded >= kLimit) return std::numeric_limits<int64_t>::max();
    if (rounded < -kLimit) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(rounded);
  }
};
