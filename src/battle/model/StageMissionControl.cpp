#include "battle/model/StageMissionControl.h"

#include "battle/model/StageFightLog.h"

#include <algorithm>

namespace {

void Count(std::map<std::string, int32_t, std::less<>>& map, std::string_view key) {
  auto it = map.find(key);
  if (it == map.end()) it = map.emplace(std::string(key), 0).first;
  ++it->second;
}

}  // namespace

void StageMissionControl::OnBeDamge(int64_t inDamage) {
  BeHurt += inDamage;
  ++BeAttackTimes;
}

void StageMissionControl::OnDead(std::string_view inCharacterID) { Count(DeadMap, inCharacterID); }

void StageMissionControl::OnDamge(int64_t inDamage) {
  if (inDamage < 0) return;
  Hurt += inDamage;
  MaxHurt = std::max(MaxHurt, inDamage);
  ++AttackTimes;
}

void StageMissionControl::OnKillEnemy(std::string_view inSkillID, std::string_view inCharacterID) {
  Count(KillMap, inCharacterID);
  Count(KillSkillMap, inSkillID);
}

void StageMissionControl::OnPetDamge(int64_t inDamage) {
  if (inDamage >= 0) PetHurt += inDamage;
}

void StageMissionControl::OnPetUseSkill(std::string_view inID) { Count(PetSkillMap, inID); }

void StageMissionControl::OnDebuff(std::string_view inBuffID, bool OnEnemy) {
  Count(OnEnemy ? DebuffOnEnemyMap : DebuffMap, inBuffID);
}

void StageMissionControl::OnUseSkill(std::string_view inSkillID) { Count(UseSkillMap, inSkillID); }

std::string StageMissionControl::GetStarCount(std::string_view, bool) const { return "000"; }

int StageMissionControl::GetStarCountNumber(std::string_view, bool) const { return -1; }

std::string StageMissionControl::UseSkillMapString() const { return StageFightLog::GetMapString(UseSkillMap); }

std::string StageMissionControl::PetUseSkillMapString() const { return StageFightLog::GetMapString(PetSkillMap); }

std::string StageMissionControl::KillEnemyMapString() const { return StageFightLog::GetMapString(KillMap); }
