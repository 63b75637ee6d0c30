#pragma once

#include "foundation/core/InsertionOrderedMap.h"
#include "foundation/core/StaticDataTable.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A row of "StaticData/RuneSubAttrGroup", keyed by ID (the key a rune's
// SubAttrMap stores): one sub attribute of a group, the Attribute row the
// rolled value multiplies, the range the value is rolled in, and either a
// guaranteed rank (Absolute 1 or more, higher first) or a weight for the
// weighted draws.
//
// Every load rebuilds the table, whatever IsFouce says. InitStaticData runs
// on the table-parse thread, the roll and lookups on the main thread.
struct RuneSubAttrGroupStaticData : StaticDataTable<RuneSubAttrGroupStaticData, std::string> {
  std::string ID;
  std::string GroupID;
  std::string AttributeID;
  float ValueMin = 0.0f;
  // Excluded from the roll.
  float ValueMax = 0.0f;
  float Weight = 0.0f;
  int32_t Absolute = 0;

  static constexpr auto KeyField = &RuneSubAttrGroupStaticData::ID;
  static constexpr bool AlwaysReload = true;

  // ID to row, and group to its rows in table order.
  static inline MapType& s_RuneSubAttrDataMap = s_StaticDataMap;
  static inline StaticDataMap<std::string, std::vector<RuneSubAttrGroupStaticData>> s_RuneSubAttrListDataMap;

  static void OnStaticDataCleared() { s_RuneSubAttrListDataMap.clear(); }
  static void OnStaticDataAdded(const RuneSubAttrGroupStaticData& inRow) {
    s_RuneSubAttrListDataMap.try_emplace(inRow.GroupID, {}).first->push_back(inRow);
  }

  // The group's rows; empty for a group not in the table.
  static const std::vector<RuneSubAttrGroupStaticData>& GetStaticDataList(std::string_view inGroupID);
  // A fresh roll of up to inCount sub attributes (row ID to value): the
  // guaranteed rows first, highest Absolute first, then weighted draws
  // without replacement among the others. Every value is drawn in
  // [ValueMin, ValueMax) on the shared generator. No row comes twice.
  static InsertionOrderedMap<float> CreateRuneValueDataByGroup(std::string_view inGroupID, int32_t inCount);
};
BOOST_DESCRIBE_STRUCT(RuneSubAttrGroupStaticData, (), (ID, GroupID, AttributeID, ValueMin, ValueMax, Weight, Absolute))
