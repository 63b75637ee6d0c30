#pragma once

#include "foundation/core/StaticDataTable.h"
#include "hero/model/AttributeStaticData.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A row of "StaticData/CharacterLevelRefrence" ("StaticData_Global/..." in
// the Global edition): one level of a level group, with the experience at
// which it is passed and its basic attributes.
//
// Rows are shared and read-only. InitStaticData runs on the table-parse
// thread; everything else on the main thread once the tables are loaded.
struct CharacterLevelRefrenceStaticData {
  std::string Group;
  int32_t Level = 0;
  // The hero's accumulated experience at which this level is passed.
  int32_t Exp = 0;
  std::string BasicAttributeID;
  // The rate at which BasicAttributeID counts; an empty or "0" cell keeps 1.
  float LevelRate = 1.0f;

  // Level to row, in table order.
  using LevelMap = StaticDataMap<int32_t, CharacterLevelRefrenceStaticData>;
  // Group to its levels.
  static inline StaticDataMap<std::string, LevelMap> s_StaticDataMap;

  // With IsFouce false and rows already stored, nothing happens. Otherwise
  // the table is refilled; rows without a group are skipped. A second row
  // for one group and level is a table mistake: logged, the rows before it
  // kept, false returned for the registry to report. False as well for a
  // text without a header.
  static bool InitStaticData(std::string_view inDataText, bool IsFouce);
  static void ClearStaticData() { s_StaticDataMap.clear(); }

  static const CharacterLevelRefrenceStaticData* GetStaticData(std::string_view inGroup, int32_t inLevel);
  // The group's rows by ascending level; empty for an unknown group.
  static std::vector<const CharacterLevelRefrenceStaticData*> GetStaticDataList(std::string_view inGroup);

  // A new sum of the BasicAttributeID row at LevelRate.
  ::AttributeStaticData AttributeStaticData() const;
  // The group has no row for the next level.
  bool IsMaxLevel() const;
};
BOOST_DESCRIBE_STRUCT(CharacterLevelRefrenceStaticData, (), (Group, Level, Exp, BasicAttributeID, LevelRate))
