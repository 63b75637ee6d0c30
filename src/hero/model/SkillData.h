#pragma once

#include <boost/describe.hpp>

#include <cstdint>
#include <string>

struct SkillStaticData;
struct SkillUpgradeStaticData;

// One skill of a hero: a skill chain (its genre) at a level.
struct SkillData {
  // The skill table ID of the chain's first skill.
  std::string Genre;
  int32_t Level = 1;

  // The skill table row of Genre, or null.
  const ::SkillStaticData* StaticData() const;
  // The row of the next level, or null at the chain's last level.
  const ::SkillUpgradeStaticData* UpgradeStaticData() const;
  SkillData Clone() const { return {Genre, Level}; }
};
BOOST_DESCRIBE_STRUCT(SkillData, (), (Genre, Level))
