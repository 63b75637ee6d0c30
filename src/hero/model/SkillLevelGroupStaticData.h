#pragma once

#include "foundation/core/StaticDataTable.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A row of "StaticData/SkillLevelGroupStaticData": the damage rate of a skill
// level group at one level. An empty or "0" cell keeps the default 1, so a
// rate of 0 cannot be given.
//
// Rows are shared and read-only. InitStaticData runs on the table-parse
// thread; everything else on the main thread once the tables are loaded.
struct SkillLevelGroupStaticData {
  std::string Group = "1";
  int32_t Level = 1;
  float Rate = 1.0f;

  // Group to level to row; a later row of the same group and level replaces
  // the earlier one.
  static inline StaticDataMap<std::string, StaticDataMap<int32_t, SkillLevelGroupStaticData>> s_LevelMap;
  // Group to its rows, in table order.
  static inline StaticDataMap<std::string, std::vector<SkillLevelGroupStaticData>> s_GroupMap;

  // With IsFouce false and rows already stored, nothing happens. Otherwise
  // both maps are refilled. False (logged, maps left empty) for a text
  // without a header.
  static bool InitStaticData(std::string_view inDataText, bool IsFouce);
  static void ClearStaticData() {
    s_LevelMap.clear();
    s_GroupMap.clear();
  }

  // The rate of the group's row for the level; without one, of the last row
  // in table order whose level is not above it; 1 for an unknown group or a
  // level below every row.
  static float GetRate(std::string_view inGroup, int32_t inLevel);
};
BOOST_DESCRIBE_STRUCT(SkillLevelGroupStaticData, (), (Group, Level, Rate))
