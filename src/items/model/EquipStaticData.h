#pragma once

#include "foundation/core/StaticDataTable.h"

#include <boost/describe.hpp>

#include <string>

// A row of the equipment table "StaticData/Equipment": one kind of
// equipment piece, keyed by ID. So far it holds what the hero's attribute sum
// reads of it: the set the piece belongs to.
struct EquipStaticData : StaticDataTable<EquipStaticData, std::string> {
  std::string ID;
  // Empty for a piece of no set.
  std::string SetID;

  static constexpr auto KeyField = &EquipStaticData::ID;
};
BOOST_DESCRIBE_STRUCT(EquipStaticData, (), (ID, SetID))
