/*
 * Answers questions about one guild record by combining its own numbers with the static level
 * table. The guild's level selects the row for costs and member limits, while each skill has its
 * own level that selects a row for its value. When a row or skill entry is absent, the methods
 * fall back to fixed answers instead of failing.
 */
#include "guild/model/GuildData.h"

#include "items/model/ItemStaticData.h"

#include <cmath>
#include <cstddef>
#include <optional>

namespace Guild {

namespace {

// Guild levels beyond the table use the limit of a guild without a row.
constexpr int32_t kMemberCount = 30;

// Gives no value for a type outside the enum, which the callers turn into the neutral 1.
std::optional<float> SkillValueAt(GuildStaticData::SkillType inType, int32_t inLevel) {
  using Type = GuildStaticData::SkillType;
  switch (inType) {
    case Type::StaminaIncrease:
      return static_cast<float>(GuildStaticData::GetValue_StaminaIncrease(inLevel));
    case Type::ShopTreat:
      return GuildStaticData::GetValue_ShopTreat(inLevel);
    case Type::UpgradeCostOff:
      return GuildStaticData::GetValue_UpgradeCostOff(inLevel);
    case Type::PunishRateIncrease:
      return GuildStaticData::GetValue_PunishRateIncrease(inLevel);
    case Type::PunishPowerIncrease:
      return static_cast<float>(GuildStaticData::GetValue_PunishPowerIncrease(inLevel));
  }
  return std::nullopt;
}

}  // namespace

bool GuildData::CanLevelup() const {
  const Guild::GuildStaticData* row = GuildStaticData();
  return row && Point >= row->Cost && row->NextLevel() != nullptr;
}

bool GuildData::PermissionCheck(std::string_view inUID, eOperating /*inOperating*/) const { return IsLeaders(inUID); }

int32_t GuildData::MemberMaxCount() const {
  const Guild::GuildStaticData* row = GuildStaticData();
  return row ? row->MemberCount : kMemberCount;
}

bool GuildData::IsMemberFull() const {
  const Guild::GuildStaticData* row = GuildStaticData();
  return !row || Count >= row->MemberCount;
}

int32_t GuildData::SkillLevel(Guild::GuildStaticData::SkillType inType) const {
  // A negative type is rejected by the signed test and a large one by the size test. With four
  // entries in Skills, index 4 reads as level 0.
  const auto index = static_cast<std::size_t>(inType);
  return static_cast<int32_t>(inType) >= 0 && index < Skills.size() ? Skills[index] : 0;
}

float GuildData::GetSkillValue(Guild::GuildStaticData::SkillType inType) const {
  return SkillValueAt(inType, SkillLevel(inType)).value_or(1.0f);
}

float GuildData::GetNextSkillValue(Guild::GuildStaticData::SkillType inType) const {
  const int32_t next = SkillLevel(inType) + 1;
  // Checked before the lookup so that a skill at the top level gives 1 whatever its type.
  if (!Guild::GuildStaticData::GetLevel(next)) return 1.0f;
  return SkillValueAt(inType, next).value_or(1.0f);
}

int32_t GuildData::GetShopMoney(std::string_view inPriceItemID, int32_t inPrice) const {
  if (inPriceItemID != ItemStaticData::MoneyItemID) return inPrice;
  // A price of 999 with a factor of 0.9 is 899.1, which becomes 899.
  return static_cast<int32_t>(
      std::floor(static_cast<float>(inPrice) * GetSkillValue(Guild::GuildStaticData::SkillType::ShopTreat)));
}

}  // namespace Guild
