#pragma once

#include "foundation/core/StaticDataTable.h"

#include <boost/describe.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A row of the equipment look table "StaticData/EquipShow", keyed by ID:
// the model parts a look puts on its hero, the animated portrait and the
// portrait images. Item rows name their looks in their EquipShow column.
//
// With IsFouce false a second load keeps the rows of the first. Rows are
// read-only once loaded; the part list is split on first use, on the main
// thread.
struct EquipShowStaticData : StaticDataTable<EquipShowStaticData, std::string> {
  static constexpr std::string_view RoleImagePath = "Icon/character/";

  std::string ID;
  // The model part names, joined by '-'.
  std::string EQUIP_NAME;
  std::string Live2DPartNames;
  std::string RoleImage;
  std::string RoleCloseEye;

  static constexpr auto KeyField = &EquipShowStaticData::ID;

  // EQUIP_NAME split on '-', every piece kept (an empty column gives one
  // empty name).
  const std::vector<std::string>& EquipNameList() const;
  std::string RoleImageFullName() const { return std::string(RoleImagePath) + RoleImage; }
  std::string RoleCloseEyeFullName() const { return std::string(RoleImagePath) + RoleCloseEye; }

 private:
  mutable std::optional<std::vector<std::string>> _EquipNames;
};
BOOST_DESCRIBE_STRUCT(EquipShowStaticData, (), (ID, EQUIP_NAME, Live2DPartNames, RoleImage, RoleCloseEye))
