#pragma once

#include "foundation/core/StaticDataTable.h"

#include <boost/describe.hpp>

#include <string>

// A row of "StaticData/EquipSubAttrGroup": one sub attribute a piece can
// roll, keyed by ID (the key a piece's SubAttrMap stores). So far it holds
// what a piece's attribute totals read: the attribute row the rolled value
// multiplies.
struct EquipSubAttrGroupStaticData : StaticDataTable<EquipSubAttrGroupStaticData, std::string> {
  std::string ID;
  std::string GroupID;
  std::string AttributeID;

  static constexpr auto KeyField = &EquipSubAttrGroupStaticData::ID;
};
BOOST_DESCRIBE_STRUCT(EquipSubAttrGroupStaticData, (), (ID, GroupID, AttributeID))
