#pragma once

#include <deque>
#include <functional>

// The random draws of the battle AI: the shared pick of the random
// conditions, the attack groups' window and the random target. One source,
// so tests can set the draws.
//
// Main thread only.
class AIRandom {
 public:
  // Uniform in [min, max], both ends included.
  static float Range(float inMin, float inMax);
  // Uniform whole number in [0, inCount); 0 for a count below 1.
  static int Index(int inCount);

  // Test use: the fractions in [0, 1] of the next draws, in order; the
  // generator again once they are used up.
  static void ScriptDraws(std::deque<float> inFractions);
  static void Reset();
};
