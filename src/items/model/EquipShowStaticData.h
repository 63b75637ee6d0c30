#pragma once

#include "foundation/core/StaticDataTable.h"

#include <boost/describe.hpp>

#include <optional>
#include <string>
#include <vector>

// A row of the equipment look table "StaticData/EquipShow", keyed by ID: the
// model parts an equipment or skin puts on its hero and the part names of
// the animated portrait.
//
// Rows are read-only once loaded; the part list is split on first use, on
// the main thread.
struct EquipShowStaticData : StaticDataTable<EquipShowStaticData, std::string> {
  std::string ID;
  // The model part names, joined by '-'.
  std::string EquipName;
  std::string Live2DPartNames;

  static constexpr auto KeyField = &EquipShowStaticData::ID;

  // EquipName split on '-', empty parts dropped.
  const std::vector<std::string>& EquipNameList() const;

 private:
  mutable std::optional<std::vector<std::string>> _EquipNameList;
};
BOOST_DESCRIBE_STRUCT(EquipShowStaticData, (), (ID, EquipName, Live2DPartNames))
