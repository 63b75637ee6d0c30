/*
 * Turns floats into 32-bit and 64-bit integers through one shared template that deals with NaN and
 * out-of-range values before the cast.
 */
#include "hero/model/AttributeMath.h"

#include "engine/core/Log.h"

#include <cmath>
#include <limits>

namespace {

template <class Int>
Int Truncate(float value, const char* what) {
  // Both ends of the range are powers of two, which a float holds exactly.
  constexpr float lo = static_cast<float>(std::numeric_limits<Int>::min());
  // As a float, max() would round up to this same power of two, so the upper bound is exclusive.
  constexpr float hi = -lo;
  // NaN fails both range comparisons below, so it needs its own test first.
  if (std::isnan(value)) {
    engine::Log::Errorf("[AttributeMath] {} of NaN gives 0", what);
    return 0;
  }
  if (value < lo || value >= hi) {
    engine::Log::Errorf("[AttributeMath] {} of {} is outside the integer range", what, value);
    return value < 0.0f ? std::numeric_limits<Int>::min() : std::numeric_limits<Int>::max();
  }
  return static_cast<Int>(value);
}

}  // namespace

int32_t AttributeMath::TruncToInt32(float value) { return Truncate<int32_t>(value, "TruncToInt32"); }

int64_t AttributeMath::TruncToInt64(float value) { return Truncate<int64_t>(value, "TruncToInt64"); }
