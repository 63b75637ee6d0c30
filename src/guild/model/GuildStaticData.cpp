/*
 * Looks up single values of the guild level table by level, giving a neutral answer (0, a factor
 * of 1 or null) where no row fits.
 */
#include "guild/model/GuildStaticData.h"

namespace Guild {

int32_t GuildStaticData::GetValue_StaminaIncrease(int32_t inLevel) {
  const GuildStaticData* row = GetLevel(inLevel);
  return row ? row->StaminaIncrease : 0;
}

float GuildStaticData::GetValue_UpgradeCostOff(int32_t inLevel) {
  const GuildStaticData* row = GetLevel(inLevel);
  return row ? row->UpgradeCostOff : 1.0f;
}

// With factors 0.9 at level 3 and 1.0 at levels 4 and 5, level 4 gives 0.9 but level 5 gives 1.0,
// as the look back is one row deep.
float GuildStaticData::GetValue_ShopTreat(int32_t inLevel) {
  const GuildStaticData* row = GetLevel(inLevel);
  if (!row) return 1.0f;
  if (row->ShopTreat < 1.0f) return row->ShopTreat;
  const GuildStaticData* previous = GetLevel(inLevel - 1);
  return previous ? previous->ShopTreat : row->ShopTreat;
}

float GuildStaticData::GetValue_PunishRateIncrease(int32_t inLevel) {
  const GuildStaticData* row = GetLevel(inLevel);
  return row ? row->PunishRateIncrease : 0.0f;
}

int32_t GuildStaticData::GetValue_PunishPowerIncrease(int32_t inLevel) {
  const GuildStaticData* row = GetLevel(inLevel);
  return row ? static_cast<int32_t>(row->PunishPowerIncrease) : 0;
}

int32_t GuildStaticData::GetSkillLevelUpCost(int32_t inSkillLevel) {
  const GuildStaticData* row = GetLevel(inSkillLevel + 1);
  return row ? row->SkillCost : 0;
}

// With Counts 5, 10 and 20, 12 check-ins give the row of 10. The pointer leads into CheckinRewards
// and dies when that vector is refilled.
const GuildCheckinRewardStaticData* GuildStaticData::GetReward(int32_t inCount) const {
  for (auto it = CheckinRewards.rbegin(); it != CheckinRewards.rend(); ++it)
    if (it->Count <= inCount) return &*it;
  return nullptr;
}

}  // namespace Guild
