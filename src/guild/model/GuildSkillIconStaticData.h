#pragma once

#include "foundation/core/StaticDataTable.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>

namespace Guild {

// A row of "StaticData/GuildSkillIcon": the picture of a guild skill, keyed
// by the skill type's number as text.
struct GuildSkillIconStaticData : StaticDataTable<GuildSkillIconStaticData, std::string> {
  // Unlike the emblem folder, this one is written with a leading slash.
  static constexpr std::string_view IconPath = "/Icon/Guild/";

  std::string SkillType;
  std::string Icon;

  static constexpr auto KeyField = &GuildSkillIconStaticData::SkillType;

  std::string IconFullName() const { return std::string(IconPath) + Icon; }
};
BOOST_DESCRIBE_STRUCT(GuildSkillIconStaticData, (), (SkillType, Icon))

}  // namespace Guild
