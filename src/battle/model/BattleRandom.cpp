/*
 * Feeds the battle rules from one process-wide queue of scripted fractions, and from MathHelper's
 * generator while that queue is empty.
 */
#include "battle/model/BattleRandom.h"

#include "foundation/core/MathHelper.h"

#include <deque>

namespace {

std::deque<double>& Script() {
  static std::deque<double> script;
  return script;
}

}  // namespace

float BattleRandom::RandomFloat(float min, float max) {
  std::deque<double>& script = Script();
  if (script.empty()) return MathHelper::RandomFloat(min, max);
  const double r = script.front();
  script.pop_front();
  // Worked in double and rounded once: min 2, max 4 and fraction 0.25 give 2.5.
  return static_cast<float>(double{min} + (double{max} - double{min}) * r);
}

void BattleRandom::ScriptDraws(std::vector<double> fractions) { Script().assign(fractions.begin(), fractions.end()); }

std::size_t BattleRandom::PendingScriptedDraws() { return Script().size(); }

void BattleRandom::Reset() { Script().clear(); }
