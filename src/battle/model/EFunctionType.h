#pragma once

#include <boost/describe/enum.hpp>

#include <optional>
#include <string_view>

// The tests a star condition can name. A row names its test by the member's
// name in any case; the values are part of the table format.
enum class EFunctionType {
  PASS = 0,
  TIME = 1,
  HIT = 2,
  PlayerDead = 3,
  AIDead = 4,
  AllDead = 5,
  HPRate = 6,
  BattlePlayer = 7,
  BattlePlayerCount = 8,
  OnePlayerClear = 9,
  BattleAICount = 10,
  BattleAllCount = 11,
  BeHurt = 12,
  BeAttackTimes = 13,
  Elem = 14,
  NoElem = 15,
  AllElem = 16,
  AllNoElem = 17,
  NoAI = 18,
  AICount = 19,
  UseSkill = 20,
  SkillKill = 21,
  LastSkill = 22,
  DebuffOnEnemy = 23,
  NoTrapHit = 24,
  NotFound = 25,
  TimeKill = 26,
  TimeHurt = 27,
  BattlePet = 28,
  PetHurt = 29,
  PetSkillTimes = 30,
  PetNormalAttackTimes = 31,
  PetKillCount = 32,
  PetLastKill = 33,
  BreakObject = 34,
};
BOOST_DESCRIBE_ENUM(EFunctionType, PASS, TIME, HIT, PlayerDead, AIDead, AllDead, HPRate, BattlePlayer,
                    BattlePlayerCount, OnePlayerClear, BattleAICount, BattleAllCount, BeHurt, BeAttackTimes, Elem,
                    NoElem, AllElem, AllNoElem, NoAI, AICount, UseSkill, SkillKill, LastSkill, DebuffOnEnemy,
                    NoTrapHit, NotFound, TimeKill, TimeHurt, BattlePet, PetHurt, PetSkillTimes, PetNormalAttackTimes,
                    PetKillCount, PetLastKill, BreakObject)

// The member a key names, compared without regard to case; none for a key
// that names no member.
std::optional<EFunctionType> ParseFunctionType(std::string_view inKey);
