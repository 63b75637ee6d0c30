#pragma once

#include "foundation/core/StaticDataTable.h"
#include "hero/model/AttributeGroupStaticData.h"
#include "hero/model/AttributeStaticData.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>

// A row of "StaticData/GuildActivityQuestSkill": one personal guild skill,
// keyed by ID (a later row replaces an earlier one), kept in file order.
struct GuildActivityQuestSkillStaticData : StaticDataTable<GuildActivityQuestSkillStaticData, std::string> {
  std::string ID;
  // A CharacterElement, or 0 for every hero.
  int32_t Element = 0;
  // The attribute group given once per level.
  std::string AttributeGroupID;
  int32_t MaxLv = 0;
  // The picture path.
  std::string Icon;
  // Localization key of the description.
  std::string Info;

  static constexpr auto KeyField = &GuildActivityQuestSkillStaticData::ID;

  // The bonus of one level; an empty vector when the group is unknown.
  ::AttributeStaticData AttributeStaticData() const {
    return AttributeGroupStaticData::GetAttributeStaticData(AttributeGroupID);
  }
};
BOOST_DESCRIBE_STRUCT(GuildActivityQuestSkillStaticData, (), (ID, Element, AttributeGroupID, MaxLv, Icon, Info))

// A row of "StaticData/GuildActivityQuestSkillLevel": the contribution
// points that raising any skill to Level costs.
struct GuildActivityQuestSkillLevelStaticData : StaticDataTable<GuildActivityQuestSkillLevelStaticData, int32_t> {
  int32_t Level = 0;
  int32_t Cost = 0;

  static constexpr auto KeyField = &GuildActivityQuestSkillLevelStaticData::Level;

  // The cost of raising a skill to that level; 0 without a row.
  static int32_t CostOf(int32_t inLevel) {
    const GuildActivityQuestSkillLevelStaticData* row = GetStaticData(inLevel);
    return row ? row->Cost : 0;
  }
};
BOOST_DESCRIBE_STRUCT(GuildActivityQuestSkillLevelStaticData, (), (Level, Cost))
