#pragma once

#include "foundation/core/StaticDataTable.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A row of the rune level table "StaticData/RuneLevelGroup": one level of a
// level group, its weight when a fresh rune's level is rolled, the
// experience to the next level, the money per fed point of experience and
// the share of the sale price a rune at that level keeps.
//
// Rows are kept per group in table order. Every load rebuilds the table,
// whatever IsFouce says. InitStaticData runs on the table-parse thread,
// every lookup on the main thread after loading.
struct RuneLevelGroupStaticData {
  std::string GroupID;
  int32_t Level = 0;
  float Weight = 0.0f;
  // Experience from this level to the next.
  int32_t CostExp = 0;
  float CostMoney = 0.0f;
  float SellRate = 0.0f;

  // Group to its rows, in table order.
  static inline StaticDataMap<std::string, std::vector<RuneLevelGroupStaticData>> s_RuneLevelDataMap;

  // Refills the table. False (logged, table left empty) for a text without a
  // header.
  static bool InitStaticData(std::string_view inDataText, bool IsFouce);
  static constexpr std::string_view TableName = "RuneLevelGroup";

  static void ClearStaticData();

  // The group's rows in table order; empty for a group not in the table.
  static const std::vector<RuneLevelGroupStaticData>& GetStaticDataList(std::string_view inGroupID);
  // The first row of the group at that level, or null.
  static const RuneLevelGroupStaticData* GetStaticData(std::string_view inGroupID, int32_t inLevel);
  // The Level of one row of the group drawn by Weight; 1 for a group not in
  // the table.
  static int32_t CreateLevelByGroup(std::string_view inGroupID);

  // The highest Level among the rows of this row's group.
  int32_t MaxLevel() const;
  bool IsMaxLevel() const { return Level == MaxLevel(); }
};
BOOST_DESCRIBE_STRUCT(RuneLevelGroupStaticData, (), (GroupID, Level, Weight, CostExp, CostMoney, SellRate))
