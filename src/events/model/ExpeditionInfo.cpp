/*
 * Turns hero HP into damage percents and back into fractions, and moves the expedition's record
 * from level to level and day to day. A level is won once the opponent's entries have all reached
 * DamageBase; SetToNextLevel then starts the next one. The record is plain data without locking.
 */
#include "events/model/ExpeditionInfo.h"

#include "foundation/core/TimeHelper.h"
#include "hero/model/CharacterData.h"

#include <utility>

namespace Expedition {

int32_t ExpeditionInfo::GetDamageRate(const CharacterData& inCharacter) {
  const int64_t now = inCharacter.NowHP();
  const int64_t max = inCharacter.Attr.MAX_HP();
  // Together the two early returns leave 0 < now < max, so the division below never meets a zero
  // maximum. With 1 of 3 HP left it gives 100 * 2 / 3 = 66.
  if (now <= 0) return DamageBase;
  if (now >= max) return 0;
  // (max - now) < max here, so the quotient stays below DamageBase.
  return static_cast<int32_t>(static_cast<int64_t>(DamageBase) * (max - now) / max);
}

float ExpeditionInfo::GetRoleHPRate(const HpMap& inMap, std::string_view inRoleID) {
  auto found = inMap.find(inRoleID);
  const int32_t damage = found == inMap.end() ? 0 : found->second;
  return static_cast<float>(DamageBase - damage) / static_cast<float>(DamageBase);
}

float ExpeditionInfo::GetPlayRoleHPRate(std::string_view inRoleID) const {
  return GetRoleHPRate(PlayerHpMap, inRoleID);
}

float ExpeditionInfo::GetEnemyRoleHPRate(std::string_view inRoleID, int32_t inLevel) const {
  if (inLevel < Level) return 0.0f;
  if (inLevel > Level) return 1.0f;
  return GetRoleHPRate(EnemyHpMap, inRoleID);
}

float ExpeditionInfo::NowLevelFightValuePercent() const {
  if (Level < 0 || Level >= static_cast<int32_t>(LevelPercents.size())) return 1.0f;
  return LevelPercents[static_cast<size_t>(Level)];
}

bool ExpeditionInfo::IsWin() const {
  if (EnemyHpMap.empty()) return false;
  for (const auto& [id, damage] : EnemyHpMap)
    if (damage < DamageBase) return false;
  return true;
}

// The days are compared as text, so Day must be written exactly as GetDayString writes it.
bool ExpeditionInfo::NeedReset() const { return TimeHelper::GetDayString(TimeHelper::NowTime()) != Day; }

// The players' damage stays, while the old opponent's entries would otherwise wound heroes with
// the same ids in the next level.
void ExpeditionInfo::SetToNextLevel() {
  ++Level;
  EnemyHpMap.clear();
}

void ExpeditionInfo::DayReset(std::string inDay) {
  Day = std::move(inDay);
  Level = 0;
  PlayerHpMap.clear();
  EnemyHpMap.clear();
}

}  // namespace Expedition
