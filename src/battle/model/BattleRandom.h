#pragma once

#include <cstddef>
#include <vector>

// The random draws of the battle rules. Each is MathHelper::RandomFloat on the
// shared generator, unless a test has scripted the next ones: then the draws
// take the scripted fractions in order, as if the generator had given them,
// and go back to the generator once the script is used up.
//
// Main thread only, like the generator.
class BattleRandom {
 public:
  // min + (max - min) * r, r uniform in [0, 1).
  static float RandomFloat(float min, float max);

  // Test use: the fractions r in [0, 1) of the next draws.
  static void ScriptDraws(std::vector<double> fractions);
  // Scripted draws not taken yet.
  static std::size_t PendingScriptedDraws();
  static void Reset();
};
