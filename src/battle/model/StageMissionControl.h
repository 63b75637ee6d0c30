#pragma once

#include "battle/model/EasyCharacterInfo.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// The battle statistics of one play of a stage: damage dealt and taken,
// kills, deaths, revives, statuses given, skill and pet use. The battle
// scene root owns one; the star conditions and the end-of-stage report read
// it. So far it counts; the timed windows and star conditions come with
// the battle statistics.
//
// Main thread only.
class StageMissionControl {
 public:
  // What the fight log copies. The team slots stay empty until the battle
  // start fills them, so a fresh object reports no team.
  // Seconds the battle took.
  float FinishTime = 0.0f;
  int32_t AccountLevel = 0;
  std::optional<EasyCharacterInfo> P1;
  std::optional<EasyCharacterInfo> P2;
  std::optional<EasyCharacterInfo> AI1;
  std::optional<EasyCharacterInfo> AI2;
  bool IsAutoFight = false;
  // Deaths of the player's heroes and of the helpers.
  int32_t Dead = 0;
  int32_t AIDead = 0;
  // The not-found star condition's flag.
  bool NotFound = true;

  // Paid revives used in this play.
  int32_t Revive = 0;
  // Damage taken by the main player, and the hits that dealt it.
  int64_t BeHurt = 0;
  int32_t BeAttackTimes = 0;
  // Damage dealt, the largest single hit, and the hits.
  int64_t Hurt = 0;
  int64_t MaxHurt = 0;
  int32_t AttackTimes = 0;
  int64_t PetHurt = 0;
  int32_t PetKillCount = 0;
  int32_t PetNormalAttackCount = 0;
  // Deaths on the player's side, by character id.
  std::map<std::string, int32_t, std::less<>> DeadMap;
  // Kills by character id and by skill id.
  std::map<std::string, int32_t, std::less<>> KillMap;
  std::map<std::string, int32_t, std::less<>> KillSkillMap;
  std::map<std::string, int32_t, std::less<>> PetSkillMap;
  // Statuses given during the stage: on the player's side, on enemies.
  std::map<std::string, int32_t, std::less<>> DebuffMap;
  std::map<std::string, int32_t, std::less<>> DebuffOnEnemyMap;
  // Skills the main player cast, by id.
  std::map<std::string, int32_t, std::less<>> UseSkillMap;

  void OnBeDamge(int64_t inDamage);
  void OnDead(std::string_view inCharacterID);
  // Ignored below 0.
  void OnDamge(int64_t inDamage);
  void OnKillEnemy(std::string_view inSkillID, std::string_view inCharacterID);
  // Ignored below 0.
  void OnPetDamge(int64_t inDamage);
  void OnPetKillEnemy() { ++PetKillCount; }
  void OnPetNormalAttack() { ++PetNormalAttackCount; }
  void OnPetUseSkill(std::string_view inID);
  void OnDebuff(std::string_view inBuffID, bool OnEnemy);
  void OnUseSkill(std::string_view inSkillID);

  // The star string of the stage, one character per condition. The star
  // conditions come with the battle statistics; until then no star is
  // earned.
  std::string GetStarCount(std::string_view inSceneID, bool inIsEndGame) const;
  // The same with the stars as a number; -1 while no condition is known.
  int GetStarCountNumber(std::string_view inSceneID, bool inIsEndGame) const;
  // The map texts of the fight log ("1001:3-1002:1").
  std::string UseSkillMapString() const;
  std::string PetUseSkillMapString() const;
  std::string KillEnemyMapString() const;
};
