#pragma once

#include "foundation/core/StaticDataTable.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct LevelEventStaticData;

// A row of the equipment level table "StaticData/EquipLevelGroup" (with its
// "StaticData_Global/" variant): one level of a level group, the experience
// that level takes and the share of the sale price a piece at that level
// keeps.
//
// Rows are kept per group in file order; InitStaticData runs on the
// table-parse thread, every lookup on the main thread after loading.
struct EquipLevelGroupStaticData {
  std::string ID;
  int32_t Level = 0;
  // Experience from this level to the next.
  int32_t Exp = 0;
  float SellRate = 0.0f;

  static inline StaticDataMap<std::string, std::vector<EquipLevelGroupStaticData>> s_StaticDataMap;

  // With IsFouce false and rows already stored, nothing happens. Otherwise
  // the table is refilled; rows without a group go under the empty group.
  // False (logged, table left empty) for a text without a header.
  static bool InitStaticData(std::string_view inDataText, bool IsFouce);
  static void ClearStaticData() { s_StaticDataMap.clear(); }

  // The first row of the group at that level, or null.
  static const EquipLevelGroupStaticData* GetStaticData(std::string_view inGroupID, int32_t inLevel);
  // The experience of every level of the group below the given one.
  static int32_t ExpBelow(std::string_view inGroupID, int32_t inLevel);

  // No row of the group lies above this one, or the account level (when
  // given) allows no higher equipment level.
  bool IsMaxLevel(const LevelEventStaticData* inAccountLevel) const;
};
BOOST_DESCRIBE_STRUCT(EquipLevelGroupStaticData, (), (ID, Level, Exp, SellRate))
