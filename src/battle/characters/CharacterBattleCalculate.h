#pragma once

#include <boost/describe.hpp>

#include <cstdint>

class CharacterControl;
class DamageInfo;

// The battle statistics of one combatant (hits given and taken, critical
// hits, damage dealt), made on first use by its combatant. Counting starts
// at construction, on the game clock.
struct CharacterBattleCalculate {
  int32_t HitCount = 0;
  int32_t HitByCount = 0;
  int32_t CriticalCount = 0;
  int32_t CriticalByCount = 0;
  // The mean damage of the critical hits dealt.
  float CriticalDmgAvg = 0;
  int64_t DamageSum = 0;
  float CountStartTime = 0;

  CharacterBattleCalculate();
  // Every counter and sum back to 0, and counting starts again now.
  void Clear();
  float CountElapsedTime() const;
  // Damage per second, over at least one second.
  float DPS() const;

  // Counts a missile hit on the struck combatant and its real attacker,
  // only while the battle root's statistics switch is on. The damage side
  // calls it for each missile hit.
  static void ProcessBattleCalculate(CharacterControl& inTarget, const DamageInfo& inInfo);
};
BOOST_DESCRIBE_STRUCT(CharacterBattleCalculate, (),
                      (HitCount, HitByCount, CriticalCount, CriticalByCount, CriticalDmgAvg, DamageSum,
                       CountStartTime))
