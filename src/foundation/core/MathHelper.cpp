/*
 * Draws random numbers and turns floats into integers within range. RandomInt and RandomFloat
 * first take a waiting scripted value; failing that they draw, as RandomDouble does at once, from
 * one generator. The generator and both script queues are function-local statics, built on first
 * use and shared by the whole process. The float rounders work in double and hand their whole
 * result to ToInt32 or ToInt64, which deal with NaN and overflow before the cast.
 */
#include "foundation/core/MathHelper.h"

#include "engine/core/Log.h"

#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace {

MathHelper::Generator MakeSeeded() {
  std::random_device device;
  std::array<std::uint32_t, 4> words{};
  for (auto& w : words) w = device();
  std::seed_seq seq(words.begin(), words.end());
  return MathHelper::Generator(seq);
}

// The top 53 bits as a fraction: uniform in [0, 1) and never 1, which some
// library distributions can return after rounding.
double Unit() { return static_cast<double>(MathHelper::Randomized()() >> 11) * 0x1.0p-53; }

// `rounded` is already a whole number (or NaN / infinite).
int ToInt32(double rounded, float value, const char* what) {
  constexpr double lo = std::numeric_limits<int>::min();
  constexpr double hi = std::numeric_limits<int>::max();
  // NaN has to be caught first: both range comparisons are false for it, so it would reach the
  // cast, which is undefined for NaN. Infinities need no test of their own, as the range check
  // takes them.
  if (std::isnan(rounded)) {
    engine::Log::Errorf("[MathHelper] {} of NaN gives 0", what);
    return 0;
  }
  if (rounded < lo || rounded > hi) {
    engine::Log::Errorf("[MathHelper] {} of {} is outside the 32-bit range", what, value);
    return rounded < lo ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
  }
  return static_cast<int>(rounded);
}

std::int64_t ToInt64(double rounded, float value, const char* what) {
  // 2^63 is exact in double; every double below it converts.
  constexpr double limit = 0x1.0p63;
  if (std::isnan(rounded)) {
    engine::Log::Errorf("[MathHelper] {} of NaN gives 0", what);
    return 0;
  }
  // The two ends differ on purpose: -2^63 is a valid result, while 2^63 is one past the largest,
  // and the largest value itself has no exact double to compare with.
  if (rounded < -limit || rounded >= limit) {
    engine::Log::Errorf("[MathHelper] {} of {} is outside the 64-bit range", what, value);
    return rounded < 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
  }
  return static_cast<std::int64_t>(rounded);
}

std::deque<int>& ScriptedInts() {
  static std::deque<int> values;
  return values;
}

std::deque<float>& ScriptedFloats() {
  static std::deque<float> values;
  return values;
}

template <class T>
bool TakeScripted(std::deque<T>& script, T& out) {
  if (script.empty()) return false;
  out = script.front();
  script.pop_front();
  return true;
}

}  // namespace

// Replaces whatever was still queued; it does not append.
void MathHelper::ScriptRandomInt(std::deque<int> values) { ScriptedInts() = std::move(values); }
void MathHelper::ScriptRandomFloat(std::deque<float> values) { ScriptedFloats() = std::move(values); }
std::size_t MathHelper::ScriptedLeft() { return ScriptedInts().size() + ScriptedFloats().size(); }
void MathHelper::ClearScript() {
  ScriptedInts().clear();
  ScriptedFloats().clear();
}

MathHelper::Generator& MathHelper::Randomized() {
  static Generator generator = MakeSeeded();
  return generator;
}

// If this is the first use, the generator is built from the device and then overwritten, so the
// sequence still depends on the seed alone. Queued scripted values stay.
void MathHelper::Seed(std::uint64_t seed) { Randomized().seed(seed); }

int MathHelper::RandomInt(int min, int max, bool containMax) {
  if (int scripted = 0; TakeScripted(ScriptedInts(), scripted)) return scripted;
  // Widened before the subtraction, since max - 1 would overflow an int when max is the lowest
  // one.
  const std::int64_t upper = containMax ? std::int64_t{max} : std::int64_t{max} - 1;
  if (max < min) {
    engine::Log::Errorf("[MathHelper] RandomInt range {}..{} is inverted; giving {}", min, max, min);
    return min;
  }
  // Reached by min == max without containMax: for 5..5 upper is 4, so 5 comes back with no log and
  // no number drawn.
  if (upper < min) return min;
  return static_cast<int>(std::uniform_int_distribution<std::int64_t>(min, upper)(Randomized()));
}

float MathHelper::RandomFloat(float min, float max) {
  if (float scripted = 0; TakeScripted(ScriptedFloats(), scripted)) return scripted;
  // Widening the ends first keeps a span such as -3e38..3e38 from overflowing float.
  return static_cast<float>(double{min} + (double{max} - double{min}) * Unit());
}

double MathHelper::RandomDouble(double min, double max) { return (max - min) * Unit() + min; }

int MathHelper::RoundToInt(float value) {
  // nearbyint follows the current rounding mode, which the game never leaves
  // at anything but to-nearest-even.
  return ToInt32(std::nearbyint(double{value}), value, "RoundToInt");
}

int MathHelper::FloorToInt(float value) { return ToInt32(std::floor(double{value}), value, "FloorToInt"); }

int MathHelper::CeilToInt(float value) { return ToInt32(std::ceil(double{value}), value, "CeilToInt"); }

std::int64_t MathHelper::RoundToInt64(float value) {
  return ToInt64(std::nearbyint(double{value}), value, "RoundToInt64");
}

std::int64_t MathHelper::FloorToInt64(float value) { return ToInt64(std::floor(double{value}), value, "FloorToInt64"); }

std::int64_t MathHelper::TruncToInt64(float value) { return ToInt64(std::trunc(double{value}), value, "TruncToInt64"); }

// Saturates without logging, unlike the float rounders.
int MathHelper::SaturateToInt32(std::int64_t value) {
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}
