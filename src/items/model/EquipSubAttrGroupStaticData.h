#pragma once

#include "foundation/core/InsertionOrderedMap.h"
#include "foundation/core/StaticDataTable.h"
#include "hero/model/AttributeStaticData.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A row of "StaticData/EquipSubAttrGroup": one sub attribute of a pool,
// keyed by ID (the key a piece's SubAttrMap stores): the attribute row the
// rolled value multiplies, the range the value is rolled in, and either a
// guaranteed rank (Absolute 1 or more, higher first) or a weight for the
// random draw.
//
// Every load rebuilds the table, whatever IsFouce says. InitStaticData runs
// on the table-parse thread, the roll and lookups on the main thread.
struct EquipSubAttrGroupStaticData : StaticDataTable<EquipSubAttrGroupStaticData, std::string> {
  std::string ID;
  std::string GroupID;
  std::string AttributeID;
  float ValueMin = 0.0f;
  // Excluded from the roll.
  float ValueMax = 0.0f;
  float Weight = 0.0f;
  int32_t Absolute = 0;

  static constexpr auto KeyField = &EquipSubAttrGroupStaticData::ID;
  static constexpr bool AlwaysReload = true;

  // Pool to every row of it, in table order (a repeated ID is in twice; the
  // ID map keeps the later row).
  static inline StaticDataMap<std::string, std::vector<EquipSubAttrGroupStaticData>> s_EquipSubAttrDataGroupMap;

  static void OnStaticDataCleared() { s_EquipSubAttrDataGroupMap.clear(); }
  static void OnStaticDataAdded(const EquipSubAttrGroupStaticData& inRow) {
    s_EquipSubAttrDataGroupMap.try_emplace(inRow.GroupID, {}).first->push_back(inRow);
  }

  // The attribute row AttributeID (an empty vector without one).
  const ::AttributeStaticData& AttributeStaticData() const { return ::AttributeStaticData::GetStaticData(AttributeID); }

  // A fresh roll of inCount picks from the pool (row ID to value). The
  // guaranteed rows not listed in inExistAbsoluteIDs come first, highest
  // Absolute first, each once; the picks left draw by weight among the
  // other rows, with replacement, a repeated row summing its values. Every
  // value is drawn in [ValueMin, ValueMax) on the shared generator. A pool
  // not in the table gives an empty map. The server rolls the real sub
  // attributes; the client rolls only previews.
  static InsertionOrderedMap<float> CreateEquipSubAttrValueDataByGroup(
      std::string_view inGroup, int32_t inCount, const std::vector<std::string>& inExistAbsoluteIDs);
};
BOOST_DESCRIBE_STRUCT(EquipSubAttrGroupStaticData, (), (ID, GroupID, AttributeID, ValueMin, ValueMax, Weight, Absolute))
