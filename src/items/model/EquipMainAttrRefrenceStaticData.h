#pragma once

#include "foundation/core/StaticDataTable.h"
#include "hero/model/AttributeStaticData.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A row of "StaticData/EquipMainAttrRefrence": the main attribute of one ID
// at one level, an attribute row and the rate it is taken at. IDs repeat,
// one row per level.
//
// Every load rebuilds the table, whatever IsFouce says. InitStaticData runs
// on the table-parse thread, every lookup on the main thread after loading.
struct EquipMainAttrRefrenceStaticData {
  std::string ID;
  int32_t Level = 0;
  std::string AttributeID;
  // A cell "0" reads as the default too, so a row never zeroes its attribute.
  float AttributeRate = 1.0f;

  // ID to its rows, in table order.
  static inline StaticDataMap<std::string, std::vector<EquipMainAttrRefrenceStaticData>> s_EquipMainAttrStaticDataMap;

  // Refills the table. False (logged, table left empty) for a text without a
  // header.
  static bool InitStaticData(std::string_view inDataText, bool IsFouce);
  static void ClearStaticData() { s_EquipMainAttrStaticDataMap.clear(); }

  // The first row of the ID at that level, or null.
  static const EquipMainAttrRefrenceStaticData* GetStaticData(std::string_view inID, int32_t inLevel);

  // The attribute row times AttributeRate, as a new vector.
  ::AttributeStaticData AttributeStaticData() const;
};
BOOST_DESCRIBE_STRUCT(EquipMainAttrRefrenceStaticData, (), (ID, Level, AttributeID, AttributeRate))
