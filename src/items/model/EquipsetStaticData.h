#pragma once

#include "foundation/core/StaticDataTable.h"

#include <boost/describe.hpp>

#include <string>

// A row of the equipment set table "StaticData/Equipset", keyed by SetID. So
// far it holds the attribute rows a hero gets for wearing at least 2, 4 and
// 6 pieces of the set.
struct EquipsetStaticData : StaticDataTable<EquipsetStaticData, std::string> {
  std::string SetID;
  std::string SetAttrID_2;
  std::string SetAttrID_4;
  std::string SetAttrID_6;

  static constexpr auto KeyField = &EquipsetStaticData::SetID;
};
BOOST_DESCRIBE_STRUCT(EquipsetStaticData, (), (SetID, SetAttrID_2, SetAttrID_4, SetAttrID_6))
