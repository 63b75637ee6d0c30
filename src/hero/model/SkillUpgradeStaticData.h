#pragma once

#include "foundation/core/StaticDataTable.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct ItemStaticData;
struct SkillStaticData;

// A row of "StaticData/SkillUpgrade" ("StaticData_Global/SkillUpgrade" in the
// Global edition): what one level of a skill chain costs and is worth. A
// skill at level L reads the row (Genre, L) for its fight value and the row
// (Genre, L + 1) for its next upgrade. Empty and "0" cells keep the defaults.
//
// Rows are shared and read-only. InitStaticData runs on the table-parse
// thread; everything else on the main thread once the tables are loaded.
struct SkillUpgradeStaticData {
  std::string Genre;
  int32_t SkillLevel = 0;
  // The hero level needed to upgrade to this level.
  int32_t RoleLevel = 0;
  int32_t CostMoney = 0;
  std::string mat1;
  int32_t cost1 = 0;
  std::string mat2;
  int32_t cost2 = 0;
  std::string mat3;
  int32_t cost3 = 0;
  // The skill's share of the hero's fight value at this level.
  int32_t SkillValue = 0;

  // Genre to its rows, in table order.
  static inline StaticDataMap<std::string, std::vector<SkillUpgradeStaticData>> s_StaticDataMap;

  // With IsFouce false and rows already stored, nothing happens. Otherwise
  // the table is refilled. False (logged, table left empty) for a text
  // without a header.
  static bool InitStaticData(std::string_view inDataText, bool IsFouce);
  static void ClearStaticData() { s_StaticDataMap.clear(); }

  // The chain's rows (the table's own list), or null.
  static const std::vector<SkillUpgradeStaticData>* GetStaticDataList(std::string_view inGenre);
  // The chain's first row of that level, or null.
  static const SkillUpgradeStaticData* GetStaticData(std::string_view inGenre, int32_t inSkillLevel);
  // The level of the chain's last row in table order; 1 for a chain without
  // rows.
  static int32_t GetMaxLevel(std::string_view inGenre);
  // Every material of every row that names an item row, whatever its count.
  static std::set<std::string> GetAllMaterialItemIDs();

  // The item rows of the three materials, or null.
  const ::ItemStaticData* MaterialItemStaticData1() const;
  const ::ItemStaticData* MaterialItemStaticData2() const;
  const ::ItemStaticData* MaterialItemStaticData3() const;
  const ::SkillStaticData* SkillStaticData() const;

  // The materials in force, in the order 1, 2, 3: a count of at least 1 and
  // an ID that names an item row. The others are ignored by the checks and
  // the spending alike.
  std::vector<std::pair<std::string, int32_t>> MaterialsInForce() const;
};
BOOST_DESCRIBE_STRUCT(SkillUpgradeStaticData, (),
                      (Genre, SkillLevel, RoleLevel, CostMoney, mat1, cost1, mat2, cost2, mat3, cost3, SkillValue))
