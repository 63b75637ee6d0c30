#pragma once

#include "foundation/core/StaticDataTable.h"
#include "hero/model/AttributeStaticData.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A row of "StaticData/RuneMainAttrRefrence": a rune's main attribute of one
// reference ID at one rune level, an Attribute row and the rate it is taken
// at. IDs repeat, one row per level.
//
// Every load rebuilds the table, whatever IsFouce says. InitStaticData runs
// on the table-parse thread, every lookup on the main thread after loading.
struct RuneMainAttrRefrenceStaticData {
  std::string ID;
  int32_t Level = 0;
  std::string AttributeID;
  // A cell "0" or an empty cell reads as the default too, so such a row
  // never zeroes its attribute; "0.0" does.
  float AttributeRate = 1.0f;

  // ID to its rows, in table order.
  static inline StaticDataMap<std::string, std::vector<RuneMainAttrRefrenceStaticData>> s_StaticDataMap;

  // Refills the table. False (logged, table left empty) for a text without a
  // header.
  static bool InitStaticData(std::string_view inDataText, bool IsFouce);
  static void ClearStaticData() { s_StaticDataMap.clear(); }

  // The first row of the ID at that level, or null.
  static const RuneMainAttrRefrenceStaticData* GetStaticData(std::string_view inID, int32_t inLevel);

  // A new vector: the table's row of this ID and level adds its Attribute
  // row at its AttributeRate; empty when the table has no such row.
  ::AttributeStaticData AttributeStaticData() const;
};
BOOST_DESCRIBE_STRUCT(RuneMainAttrRefrenceStaticData, (), (ID, Level, AttributeID, AttributeRate))
