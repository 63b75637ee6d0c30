#pragma once

#include <boost/describe.hpp>

#include <cstdint>
#include <string>
#include <string_view>

// The account's guild, as the account copy carries it.
struct GuildData {
  // The guild skills other features ask about, by their number.
  enum class eGuildSkillType : int32_t { UpgradeCostOff = 2 };
  BOOST_DESCRIBE_NESTED_ENUM(eGuildSkillType, UpgradeCostOff)

  std::string id;
  std::string GuildName;
  int32_t Point = 0;
  // The leader's account id.
  std::string Leader;

  bool IsLeader(std::string_view inUID) const { return inUID == Leader; }

  // The value of the guild skill at the guild's level: a multiplier for
  // UpgradeCostOff. The guild skill table arrives with the guilds; until
  // then every skill is at its neutral value 1, which changes no price.
  float GetSkillValue(eGuildSkillType inType) const;
};
BOOST_DESCRIBE_STRUCT(GuildData, (), (id, GuildName, Point, Leader))
