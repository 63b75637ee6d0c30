/*
 * Draws from a preset queue of fractions while it lasts and from the shared generator after that,
 * giving a float in a range or a whole index.
 */
#include "battle/ai/AIRandom.h"

#include "foundation/core/MathHelper.h"

#include <algorithm>
#include <random>

namespace {
std::deque<float>& Script() {
  static std::deque<float> script;
  return script;
}

float Fraction() {
  auto& script = Script();
  if (!script.empty()) {
    const float r = std::clamp(script.front(), 0.0f, 1.0f);
    script.pop_front();
    return r;
  }
  // Closed interval: the top of the range is reachable.
  std::uniform_int_distribution<std::uint32_t> bits(0, 1u << 24);
  return static_cast<float>(bits(MathHelper::Randomized())) / static_cast<float>(1u << 24);
}
}  // namespace

float AIRandom::Range(float inMin, float inMax) { return inMin + (inMax - inMin) * Fraction(); }

int AIRandom::Index(int inCount) {
  if (inCount < 1) return 0;
  // A fraction of 1 would give inCount itself, hence the cap: with a count of 4, 1.0 gives 4,
  // which is cut to 3.
  if (!Script().empty()) return std::min(inCount - 1, static_cast<int>(Fraction() * static_cast<float>(inCount)));
  return MathHelper::RandomInt(0, inCount, false);
}

void AIRandom::ScriptDraws(std::deque<float> inFractions) { Script() = std::move(inFractions); }

void AIRandom::Reset() { Script().clear(); }
