#pragma once

#include <string_view>

class CharacterControl;

// Plain searches of the battle's registered characters.
class AIUtility {
 public:
  // The nearest living, shown, active character of another camp within a
  // squared distance of 10000000; none without one.
  static CharacterControl* GetClosestTarget(const CharacterControl* inSource);
  // The first registered character of that name (or containing it); skips
  // characters of a wave that is not running, and dead ones when asked.
  static CharacterControl* GetCharacterByName(std::string_view inName, bool inSkipDead, bool inFuzzyMatch);
};
