#include "items/model/EquipStaticData.h"

#include "foundation/core/DataTable.h"

const std::vector<std::string>& EquipStaticData::HoleList() const {
  if (!_HoleList) {
    std::vector<std::string> holes;
    for (std::string_view hole : DataTable::SplitCell(GemHole)) holes.emplace_back(hole);
    _HoleList = std::move(holes);
  }
  return *_HoleList;
}

int32_t EquipStaticData::GemHoleCount() const {
  return GemHole.empty() ? 0 : static_cast<int32_t>(HoleList().size());
}
