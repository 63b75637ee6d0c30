#pragma once

#include <cstdint>
#include <map>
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
};
