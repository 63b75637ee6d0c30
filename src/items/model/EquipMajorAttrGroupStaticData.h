#pragma once

#include "foundation/core/StaticDataTable.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>
#include <vector>

// A row of "StaticData/EquipMajorAttrGroup": one main attribute a piece of a
// group can have, naming its per-level rows in EquipMainAttrRefrence. A
// piece's main attribute always comes from the first row of its group; the
// weights serve the random pick.
//
// Every load rebuilds the table, whatever IsFouce says. InitStaticData runs
// on the table-parse thread, every lookup on the main thread after loading.
struct EquipMajorAttrGroupStaticData {
  std::string ID;
  std::string GroupID;
  // An ID of EquipMainAttrRefrenceStaticData.
  std::string MainAttrRefrence;
  float Weight = 0.0f;

  // Group to its rows, in table order.
  static inline StaticDataMap<std::string, std::vector<EquipMajorAttrGroupStaticData>> s_EquipMajorAttrDataMap;

  // Refills the table. False (logged, table left empty) for a text without a
  // header.
  static bool InitStaticData(std::string_view inDataText, bool IsFouce);
  static void ClearStaticData() { s_EquipMajorAttrDataMap.clear(); }

  // The group's first row, or null for a group not in the table.
  static const EquipMajorAttrGroupStaticData* GetStaticDataByGroupID(std::string_view inGroup);
  // The ID of one row of the group drawn by Weight; empty when the group is
  // not in the table or the draw picks none.
  static std::string RandMajorAttrID(std::string_view inGroup);
};
BOOST_DESCRIBE_STRUCT(EquipMajorAttrGroupStaticData, (), (ID, GroupID, MainAttrRefrence, Weight))
