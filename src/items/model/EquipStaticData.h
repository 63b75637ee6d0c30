#pragma once

#include "foundation/core/StaticDataTable.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A row of the equipment table "StaticData/Equipment": one kind of
// equipment piece, keyed by ID. It holds what the hero's attribute sum and
// the item records read of it: the set the piece belongs to, its gem holes,
// the sub-attribute group it rolls from and its level group.
//
// Rows are read-only once loaded; the hole list is split on first use, on
// the main thread.
struct EquipStaticData : StaticDataTable<EquipStaticData, std::string> {
  std::string ID;
  // Empty for a piece of no set.
  std::string SetID;
  // The colours of the gem holes joined by '-'; empty for no holes.
  std::string GemHole;
  // The sub-attribute group a piece rolls from, and how many it rolls.
  std::string SubAttrGroup;
  int32_t SubAttrCount = 0;
  // The group of its level rows (EquipLevelGroupStaticData).
  std::string LevelGroup;

  static constexpr auto KeyField = &EquipStaticData::ID;

  // GemHole split on '-', every piece kept.
  const std::vector<std::string>& HoleList() const;
  // 0 for an empty GemHole, else the size of HoleList.
  int32_t GemHoleCount() const;

 private:
  mutable std::optional<std::vector<std::string>> _HoleList;
};
BOOST_DESCRIBE_STRUCT(EquipStaticData, (), (ID, SetID, GemHole, SubAttrGroup, SubAttrCount, LevelGroup))
