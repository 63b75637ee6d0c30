#pragma once

#include "foundation/core/StaticDataTable.h"
#include "hero/model/AttributeStaticData.h"

#include <boost/describe/class.hpp>

#include <string>
#include <string_view>
#include <vector>

// A row of "StaticData/AttributeGroup": one bonus of a small attribute group
// (skins, gems, guild skills, star-chart nodes). Several rows make a group;
// each names the vector field it adds to.
//
// InitStaticData runs on the table-parse thread; everything else on the
// main thread once the tables are loaded.
struct AttributeGroupStaticData {
  std::string GroupID;
  // A field of AttributeStaticData, spelled exactly.
  std::string AttributeName;
  float AddupValue = 0.0f;
  // Text appended to a text field; empty for number rows.
  std::string AddupValue2;

  // Group to its rows, in table order.
  static inline StaticDataMap<std::string, std::vector<AttributeGroupStaticData>> s_StaticDataMap;

  // With IsFouce false and rows already stored, nothing happens. Otherwise
  // the table is refilled. False (logged, table left empty) for a text
  // without a header.
  static bool InitStaticData(std::string_view inDataText, bool IsFouce);
  static void ClearStaticData() { s_StaticDataMap.clear(); }

  // The group's rows (the table's own list), or nullptr for an unknown group.
  static const std::vector<AttributeGroupStaticData>* GetAttributeGroupData(std::string_view inGroupID);

  // A new vector holding the group's bonuses: rows of one field are merged
  // first (numbers added, texts joined with "-"), then applied with
  // AddAllValue. An unknown group gives an empty vector.
  static AttributeStaticData GetAttributeStaticData(std::string_view inGroupID);
};
BOOST_DESCRIBE_STRUCT(AttributeGroupStaticData, (), (GroupID, AttributeName, AddupValue, AddupValue2))
