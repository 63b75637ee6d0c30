#pragma once

#include <optional>
#include <string>
#include <vector>

class DamageInfo;

// The extras of one hit that its caller sets for the damage formula: extra
// critical chance and damage from the struck hit part, the fight-value rate,
// and in debug runs a list that receives the formula line by line.
//
// Made per hit by the caller. The hit record is the caller's, borrowed for
// the formula's call. Main thread only.
struct FightCalculatorExtraInfo {
  // The hit record the formula fills; its SourceSkillID is read.
  ::DamageInfo* DamageInfo = nullptr;
  // Added to the critical chance.
  float ExtraCriticalRate = 0.0f;
  // Multiplies the damage after the fight-value rate.
  float ExtraDamageRate = 1.0f;
  // Multiplies the damage after the element factor.
  float FightValueDamageRate = 1.0f;
  // With a list, each step of the formula appends one line; without one no
  // text is built.
  std::optional<std::vector<std::string>> Logs;
};
