/*
 * Splits the part names on the first call and hands out the same cached list after that.
 */
#include "items/model/EquipShowStaticData.h"

#include "foundation/core/DataTable.h"

const std::vector<std::string>& EquipShowStaticData::EquipNameList() const {
  if (!_EquipNames) {
    std::vector<std::string> names;
    for (std::string_view part : DataTable::SplitCell(EQUIP_NAME)) names.emplace_back(part);
    _EquipNames = std::move(names);
  }
  return *_EquipNames;
}
