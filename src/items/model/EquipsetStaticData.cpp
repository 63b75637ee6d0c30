#include "items/model/EquipsetStaticData.h"

#include "foundation/core/DataTable.h"

namespace {

const std::vector<std::string>& Split(std::optional<std::vector<std::string>>& cache, std::string_view text) {
  if (!cache) {
    std::vector<std::string> parts;
    for (std::string_view part : DataTable::SplitCell(text, '-')) parts.emplace_back(part);
    cache = std::move(parts);
  }
  return *cache;
}

}  // namespace

const std::vector<std::string>& EquipsetStaticData::WholePurpleEffectList() const {
  return Split(_WholePurpleEffects, WholePurpleEffect);
}

const std::vector<std::string>& EquipsetStaticData::WholeGoldEffectList() const {
  if (!_WholeGoldEffects && WholeGoldEffect.empty()) _WholeGoldEffects.emplace();
  return Split(_WholeGoldEffects, WholeGoldEffect);
}

std::vector<std::string> EquipsetStaticData::LobbyPurpleEffectList() const {
  return Split(_LobbyPurpleEffectList, LobbyPurpleEffect);
}

std::vector<std::string> EquipsetStaticData::LobbyGoldEffectList() const {
  return Split(_LobbyGoldEffectList, LobbyGoldEffect);
}
