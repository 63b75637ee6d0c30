#pragma once

#include "foundation/core/StaticDataTable.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// A row of "StaticData/SkillUIList": one line of the skill screen's layout
// for a role type (a character-table TYPE), naming the skill chains shown on
// it.
//
// Rows are shared and read-only; GenreList is split on first use, on the
// main thread. InitStaticData runs on the table-parse thread.
struct SkillUIListStaticData {
  int32_t ID = 0;
  std::string RoleType;
  // A localized-text key.
  std::string Name;
  // Skill chains joined by "-".
  std::string Genre;

  // Role type to its rows, in table order.
  static inline StaticDataMap<std::string, std::vector<SkillUIListStaticData>> s_StaticDataMap;

  // With IsFouce false and rows already stored, nothing happens. Otherwise
  // the table is refilled. False (logged, table left empty) for a text
  // without a header.
  static bool InitStaticData(std::string_view inDataText, bool IsFouce);
  static void ClearStaticData() { s_StaticDataMap.clear(); }

  std::string NAME() const;
  // Genre split on "-", empty parts kept.
  const std::vector<std::string>& GenreList() const;

  // Copies of the role type's rows in table order, the first three with the
  // chains whose skill rows are switched off for inVersionInfo taken out of
  // their GenreList. The table's rows are left as they are, so the answer
  // depends on the bit string alone. Empty for a role type without rows.
  static std::vector<SkillUIListStaticData> GetUIList(std::string_view inRoleType, std::string_view inVersionInfo);
  // The last chain of each row's GenreList, after GetUIList.
  static std::set<std::string> GetEndGenreList(std::string_view inRoleType, std::string_view inVersionInfo);

 private:
  mutable std::optional<std::vector<std::string>> _GenreList;
};
BOOST_DESCRIBE_STRUCT(SkillUIListStaticData, (), (ID, RoleType, Name, Genre))
