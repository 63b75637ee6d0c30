#pragma once

#include "foundation/core/StaticDataTable.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace Guild {

// A row of "StaticData/GuildSkillIcon": the picture of a guild skill, keyed
// by the skill type's number. The key is read as a number: the table reader
// takes a text cell of "0" for an empty one, which would lose skill 0.
struct GuildSkillIconStaticData : StaticDataTable<GuildSkillIconStaticData, int32_t> {
  // Unlike the emblem folder, this one is written with a leading slash.
  static constexpr std::string_view IconPath = "/Icon/Guild/";

  int32_t SkillType = 0;
  std::string Icon;

  static constexpr auto KeyField = &GuildSkillIconStaticData::SkillType;

  std::string IconFullName() const { return std::string(IconPath) + Icon; }
};
BOOST_DESCRIBE_STRUCT(GuildSkillIconStaticData, (), (SkillType, Icon))

}  // namespace Guild
