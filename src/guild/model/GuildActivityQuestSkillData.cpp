/*
 * Adds up the attribute bonuses of the account's guild skills for one element, or for a hero by
 * way of the hero's element.
 */
#include "guild/model/GuildActivityQuestSkillData.h"

#include "guild/model/GuildActivityQuestSkillStaticData.h"
#include "hero/model/AttributeData.h"
#include "hero/model/CharacterStaticData.h"

#include <utility>

AttributeStaticData GuildActivityQuestSkillData::AttributeStaticDataByElement(int32_t inElement) const {
  AttributeData sum;
  for (const auto& [id, level] : SkillLv) {
    const GuildActivityQuestSkillStaticData* row = GuildActivityQuestSkillStaticData::GetStaticData(id);
    // Asking for element 0 counts just the skills that serve all heroes, since a row bound to an
    // element then fails the second test.
    if (!row || (row->Element != 0 && row->Element != inElement)) continue;
    sum.CalculateAttr(row->AttributeStaticData(), static_cast<float>(level));
  }
  return std::move(sum.AttributeStaticData());
}

AttributeStaticData GuildActivityQuestSkillData::AttributeStaticDataByRole(std::string_view inRoleID) const {
  const CharacterStaticData* row = CharacterStaticData::GetStaticData(inRoleID);
  return row ? AttributeStaticDataByElement(row->Element) : ::AttributeStaticData{};
}
