#pragma once

#include <cstdint>

// The integer steps of the attribute arithmetic. Sums wrap like 32-bit and
// 64-bit integers; a float beyond the target range is a design-data mistake,
// logged and clamped to the range's nearest end (NaN gives 0) rather than
// left to undefined behaviour.
struct AttributeMath {
  static int32_t TruncToInt32(float value);
  static int64_t TruncToInt64(float value);

  static int32_t WrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
  }
  static int32_t WrapSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
  }
  static int64_t WrapAdd(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
  }
};
