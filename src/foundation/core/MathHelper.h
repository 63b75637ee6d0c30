#pragma once

#include <cstdint>
#include <deque>
#include <random>

// The one shared random generator, and the rounding and division guards the
// battle and UI formulas share.
//
// The generator is created on first use from a fresh 128-bit random seed, so
// every run draws other numbers; tests pin it with Seed, or script the exact
// results of the next draws (rules that name a draw's value are tested that
// way). Main thread only: the generator and the script have no lock.
//
// The rounding helpers never hand back an out-of-range value: a float whose
// result does not fit a 32-bit integer (or NaN) logs an error and gives the
// nearest end of the range (0 for NaN).
class MathHelper {
 public:
  using Generator = std::mt19937_64;

  static Generator& Randomized();
  static void Seed(std::uint64_t seed);

  // Test seam: the next calls of RandomInt (or RandomFloat) return these
  // values in order, whatever their bounds, before drawing again. Scripted
  // values are taken as given, not checked against the bounds.
  static void ScriptRandomInt(std::deque<int> values);
  static void ScriptRandomFloat(std::deque<float> values);
  // Scripted results not yet taken.
  static std::size_t ScriptedLeft();
  static void ClearScript();

  // Uniform in [min, max), or [min, max] with containMax. An empty range
  // (min == max without containMax) gives min; an upper end below min is a
  // caller's mistake: it logs an error and gives min.
  static int RandomInt(int min, int max, bool containMax = false);
  // min + (max - min) * r with r uniform in [0, 1), worked in double precision.
  static float RandomFloat(float min, float max);
  static double RandomDouble(double min, double max);

  // Nearest integer; an exact half goes to the even neighbour (2.5 -> 2).
  static int RoundToInt(float value);
  static int FloorToInt(float value);
  static int CeilToInt(float value);

  // The same rules into 64 bits, for health, damage and shields, which pass
  // 32 bits in late stages. Beyond the 64-bit range (or NaN) they log and
  // give the nearest end (0 for NaN), like the 32-bit forms.
  static std::int64_t RoundToInt64(float value);
  static std::int64_t FloorToInt64(float value);
  static std::int64_t TruncToInt64(float value);
  // Narrows a 64-bit value to 32 bits by saturating at the ends of the range,
  // never by keeping the low bits.
  static int SaturateToInt32(std::int64_t value);

  // Divisors pass through these so a missing design-table value (read as 0)
  // divides by 1 or by one ten-thousandth instead of by zero.
  static int NotZero(int value) { return value == 0 ? 1 : value; }
  static float NotZero(float value) { return value == 0.0f ? 1e-4f : value; }
};
