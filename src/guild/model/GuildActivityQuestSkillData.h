#pragma once

#include "foundation/core/InsertionOrderedMap.h"
#include "hero/model/AttributeStaticData.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string_view>

// The account's guild activity skills, as the server keeps them.
struct GuildActivityQuestSkillData {
  // Skill ID to level; a skill without an entry is at level 0.
  InsertionOrderedMap<int32_t> SkillLv;

  // The bonus for heroes of that element: every skill whose row exists and
  // serves all heroes or that element, its level as the rate.
  ::AttributeStaticData AttributeStaticDataByElement(int32_t inElement) const;
  // The bonus for the hero's element; an empty vector when the character
  // table has no such hero.
  ::AttributeStaticData AttributeStaticDataByRole(std::string_view inRoleID) const;
};
BOOST_DESCRIBE_STRUCT(GuildActivityQuestSkillData, (), (SkillLv))
