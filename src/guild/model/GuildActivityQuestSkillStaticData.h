#pragma once

#include "foundation/core/StaticDataTable.h"
#include "hero/model/AttributeGroupStaticData.h"
#include "hero/model/AttributeStaticData.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>

// A row of "StaticData/GuildActivityQuestSkill": one personal guild skill,
// keyed by ID. So far it holds what the hero's attribute sum reads: the
// element it serves and the attribute group it gives per level.
struct GuildActivityQuestSkillStaticData : StaticDataTable<GuildActivityQuestSkillStaticData, std::string> {
  std::string ID;
  // A CharacterElement, or 0 for every hero.
  int32_t Element = 0;
  std::string AttributeGroupID;

  static constexpr auto KeyField = &GuildActivityQuestSkillStaticData::ID;

  // The bonus of one level; an empty vector when the group is unknown.
  ::AttributeStaticData AttributeStaticData() const {
    return AttributeGroupStaticData::GetAttributeStaticData(AttributeGroupID);
  }
};
BOOST_DESCRIBE_STRUCT(GuildActivityQuestSkillStaticData, (), (ID, Element, AttributeGroupID))
