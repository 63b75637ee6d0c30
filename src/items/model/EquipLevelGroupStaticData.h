#pragma once

#include "foundation/core/StaticDataTable.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct LevelEventStaticData;

// A row of the equipment level table "StaticData/EquipLevelGroup" (the
// Global edition reads "StaticData_Global/EquipLevelGroup"): one level of a
// level group, the experience from it to the next, the money a point of
// experience fed at it costs and the share of the sale price a piece at
// that level keeps. A group's rows stand in ascending Level, one per level
// from 1; its last row is its top level.
//
// Every load rebuilds the table, whatever IsFouce says. InitStaticData runs
// on the table-parse thread, every lookup on the main thread after loading.
struct EquipLevelGroupStaticData {
  std::string GroupID;
  int32_t Level = 1;
  // Experience from this level to the next.
  int32_t CostExp = 0;
  float CostMoney = 0.0f;
  float SellRate = 0.0f;

  // Group to its rows, in table order.
  static inline StaticDataMap<std::string, std::vector<EquipLevelGroupStaticData>> s_EquipLevelUpDataMap;

  // Refills the table. False (logged, table left empty) for a text without a
  // header.
  static bool InitStaticData(std::string_view inDataText, bool IsFouce);
  static void ClearStaticData() { s_EquipLevelUpDataMap.clear(); }

  // The group's rows in table order, or null for a group not in the table.
  static const std::vector<EquipLevelGroupStaticData>* GetStaticDataList(std::string_view inGroupID);
  // The first row of the group at that level, or null.
  static const EquipLevelGroupStaticData* GetStaticData(std::string_view inGroupID, int32_t inLevel);

  // The group's top level, capped by the account level row's
  // EuipLvRestrict when one is given.
  int32_t MaxLevel(const LevelEventStaticData* inAccountLevel) const;
  // Level equals MaxLevel: a row above the account's cap is not at it.
  bool IsMaxLevel(const LevelEventStaticData* inAccountLevel) const;
  // The group's top level without the account's cap.
  int32_t ClassUpLevel() const;
};
BOOST_DESCRIBE_STRUCT(EquipLevelGroupStaticData, (), (GroupID, Level, CostExp, CostMoney, SellRate))
