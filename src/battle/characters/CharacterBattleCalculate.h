#pragma once

#include <boost/describe.hpp>

#include <cstdint>

// The battle statistics of one combatant (hits given and taken, critical
// hits, damage), made on first use by its combatant and counted by the
// damage side.
struct CharacterBattleCalculate {
  int32_t HitCount = 0;
  int32_t HitByCount = 0;
  int32_t CriticalCount = 0;
  int32_t CriticalByCount = 0;
};
BOOST_DESCRIBE_STRUCT(CharacterBattleCalculate, (), (HitCount, HitByCount, CriticalCount, CriticalByCount))
