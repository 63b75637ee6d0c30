/*
 * Indexes the set rows by SetType after each load and answers lookups by hero and by kind, plus a
 * row's texts, icon path and split effect lists. The index points into the loaded rows, so it is
 * good only for the load that built it, while the default row is a copy and outlives that load.
 * The list getters share one helper that fills a row's mutable caches, so even a const read can
 * write to the row.
 */
#include "items/model/EquipsetStaticData.h"

#include "foundation/core/DataTable.h"
#include "items/model/ItemStaticData.h"
#include "tables/LocalizationText.h"

namespace {

// Once the cache holds a value, text is no longer looked at, even if the column has changed since.
// A list that is present but empty counts as filled too.
const std::vector<std::string>& Split(std::optional<std::vector<std::string>>& cache, std::string_view text) {
  if (!cache) {
    std::vector<std::string> parts;
    for (std::string_view part : DataTable::SplitCell(text, '-')) parts.emplace_back(part);
    cache = std::move(parts);
  }
  return *cache;
}

// A copy: the row itself goes with the load it came from.
std::optional<EquipsetStaticData>& DefaultRow() {
  static std::optional<EquipsetStaticData> row;
  return row;
}

}  // namespace

void EquipsetStaticData::OnStaticDataLoaded() {
  for (const auto& [id, row] : s_StaticDataMap) {
    // A list already there is left as it is and added to, so SetType values 1, 2, 1 give one list
    // of two rows and one of a single row.
    _EquipSetTypeMap.try_emplace(row.SetType, {}).first->push_back(&row);
    if (!DefaultRow()) DefaultRow() = row;
  }
}

const EquipsetStaticData* EquipsetStaticData::DefaultEquipsetData() { return DefaultRow() ? &*DefaultRow() : nullptr; }

void EquipsetStaticData::ResetDefaultEquipsetData() { DefaultRow().reset(); }

const EquipsetStaticData* EquipsetStaticData::GetStaticDataByRoleType(std::string_view inRoleType) {
  for (const auto& [id, row] : s_StaticDataMap)
    if (row.RoleType == inRoleType) return &row;
  return nullptr;
}

std::vector<const EquipsetStaticData*> EquipsetStaticData::GetSetStaticDataBySetType(int32_t inType) {
  const std::vector<const EquipsetStaticData*>* rows = _EquipSetTypeMap.get(inType);
  return rows ? *rows : std::vector<const EquipsetStaticData*>{};
}

std::vector<const EquipsetStaticData*> EquipsetStaticData::GetSetStaticDataBySetRoleTypeAndSetType(
    int32_t inType, std::string_view inRoleType) {
  std::vector<const EquipsetStaticData*> rows;
  if (const std::vector<const EquipsetStaticData*>* ofType = _EquipSetTypeMap.get(inType))
    for (const EquipsetStaticData* row : *ofType)
      if (row->RoleType == inRoleType) rows.push_back(row);
  return rows;
}

std::string EquipsetStaticData::GetSetName() const { return LocalizationText::Get(SetName); }

std::string EquipsetStaticData::GetDescription() const { return LocalizationText::Get(description); }

std::string EquipsetStaticData::IconFullName() const { return std::string(ItemStaticData::IconPath) + Icon; }

const std::vector<std::string>& EquipsetStaticData::WholeBlueEffectList() const {
  return Split(_WholeBlueEffects, WholeBlueEffect);
}

const std::vector<std::string>& EquipsetStaticData::WholePurpleEffectList() const {
  return Split(_WholePurpleEffects, WholePurpleEffect);
}

const std::vector<std::string>& EquipsetStaticData::WholeGoldEffectList() const {
  // The empty list has to go in before Split runs: Split then finds the cache filled and does not
  // turn the empty text into one empty name.
  if (!_WholeGoldEffects && WholeGoldEffect.empty()) _WholeGoldEffects.emplace();
  return Split(_WholeGoldEffects, WholeGoldEffect);
}

std::vector<std::string> EquipsetStaticData::LobbyPurpleEffectList() const {
  return Split(_LobbyPurpleEffectList, LobbyPurpleEffect);
}

std::vector<std::string> EquipsetStaticData::LobbyGoldEffectList() const {
  return Split(_LobbyGoldEffectList, LobbyGoldEffect);
}

std::vector<std::string> EquipsetStaticData::SetReviewItemIDList() const {
  return Split(_SetReviewItemIDs, SetReviewItemIDs);
}
