#include "items/model/EquipShowStaticData.h"

#include "foundation/core/DataTable.h"

const std::vector<std::string>& EquipShowStaticData::EquipNameList() const {
  if (!_EquipNameList) {
    std::vector<std::string> names;
    for (std::string_view part : DataTable::SplitCell(EquipName))
      if (!part.empty()) names.emplace_back(part);
    _EquipNameList = std::move(names);
  }
  return *_EquipNameList;
}
