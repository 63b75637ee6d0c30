#pragma once

#include "foundation/core/StaticDataTable.h"
#include "guild/model/GuildCheckinRewardStaticData.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Guild {

// A row of the guild level table "StaticData/Guild", keyed by Level. A row
// serves twice: as the data of guild level Level and as the skill values of
// skill level Level (skill level n reads row n).
//
// The table is filled on the table worker before the check-in reward table
// appends to its rows; the main thread reads it only after the load.
struct GuildStaticData : StaticDataTable<GuildStaticData, int32_t> {
  enum class SkillType : int32_t {
    StaminaIncrease = 0,
    ShopTreat = 1,
    UpgradeCostOff = 2,
    PunishRateIncrease = 3,
    PunishPowerIncrease = 4,
  };
  BOOST_DESCRIBE_NESTED_ENUM(SkillType, StaminaIncrease, ShopTreat, UpgradeCostOff, PunishRateIncrease,
                             PunishPowerIncrease)

  int32_t Level = 1;
  // Guild points to raise the guild from this level to the next.
  int32_t Cost = 0;
  // Guild points to raise a guild skill to this level.
  int32_t SkillCost = 0;
  int32_t MemberCount = 30;
  int32_t StaminaIncrease = 0;
  // Price factor; below 1 is a discount.
  float ShopTreat = 1.0f;
  float UpgradeCostOff = 1.0f;
  float PunishRateIncrease = 0.0f;
  float PunishPowerIncrease = 0.0f;
  // Filled by the check-in reward table, in its file order.
  std::vector<GuildCheckinRewardStaticData> CheckinRewards;

  static constexpr auto KeyField = &GuildStaticData::Level;

  static const GuildStaticData* GetLevel(int32_t inLevel) { return s_StaticDataMap.get(inLevel); }
  static int32_t AllLevel() { return static_cast<int32_t>(s_StaticDataMap.size()); }

  static int32_t GetValue_StaminaIncrease(int32_t inLevel);
  static float GetValue_UpgradeCostOff(int32_t inLevel);
  // A row below 1 is its own discount; a row of 1 or more gives the previous
  // row's factor (the first row keeps its own).
  static float GetValue_ShopTreat(int32_t inLevel);
  static float GetValue_PunishRateIncrease(int32_t inLevel);
  // Cut toward zero.
  static int32_t GetValue_PunishPowerIncrease(int32_t inLevel);
  // The price of skill level inSkillLevel + 1; 0 when the table has no such
  // row.
  static int32_t GetSkillLevelUpCost(int32_t inSkillLevel);

  // The row of the next level, or null at the last level.
  const GuildStaticData* NextLevel() const { return GetLevel(Level + 1); }
  // The check-in reward of a number of check-ins: the last row whose Count
  // is reached, searched from the end; null when none is.
  const GuildCheckinRewardStaticData* GetReward(int32_t inCount) const;
};
BOOST_DESCRIBE_STRUCT(GuildStaticData, (), (Level, Cost, SkillCost, MemberCount, StaminaIncrease, ShopTreat,
                                            UpgradeCostOff, PunishRateIncrease, PunishPowerIncrease))

}  // namespace Guild
