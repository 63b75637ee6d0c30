/*
 * Builds the group index over the dispatch quest table and answers the list lookups made on it,
 * along with the split condition and ability cells and the success rates per group and level. The
 * index holds pointers into the quest map, so the two must be cleared and rebuilt together; the
 * load hooks do this. Activity rows stay out of the index and are found by a scan of the whole
 * table.
 */
#include "pets/model/PetQuestStaticData.h"

#include "foundation/core/DataTable.h"
#include "items/model/GroupedStaticData.h"
#include "tables/LocalizationText.h"

#include <algorithm>

namespace {

// Copies each piece into a string of its own, so the result does not hang on the cell's text.
// "a--b" gives "a", an empty piece and "b".
std::vector<std::string> SplitKeepingEmpty(std::string_view inCell) {
  std::vector<std::string> pieces;
  for (std::string_view piece : DataTable::SplitCell(inCell, '-')) pieces.emplace_back(piece);
  return pieces;
}

}  // namespace

void PetQuestStaticData::OnStaticDataLoaded() {
  // Built after the last row, when no row moves any more.
  for (const auto& [id, row] : s_StaticDataMap)
    if (!row.Group.empty() && !row.IsActivity()) s_GroupStaticDataMap.try_emplace(row.Group, {}).first->push_back(&row);
}

std::vector<const PetQuestStaticData*> PetQuestStaticData::GetPetQuestStaticDataList(std::string_view inGroup) {
  std::vector<const PetQuestStaticData*> rows;
  for (std::string_view group : DataTable::SplitCell(inGroup, '-')) {
    if (group.empty()) continue;
    // Rows are appended without a check for repeats, so callers must cope with the same row coming
    // twice.
    if (const std::vector<const PetQuestStaticData*>* found = s_GroupStaticDataMap.get(group))
      rows.insert(rows.end(), found->begin(), found->end());
  }
  return rows;
}

std::vector<const PetQuestStaticData*> PetQuestStaticData::GetAllActivityQuest() {
  std::vector<const PetQuestStaticData*> rows;
  for (const auto& [id, row] : s_StaticDataMap)
    if (row.IsActivity()) rows.push_back(&row);
  return rows;
}

std::string PetQuestStaticData::QuestName() const { return LocalizationText::Get(Title); }

std::vector<std::string> PetQuestStaticData::ConditionList() const { return SplitKeepingEmpty(Conditions); }

std::vector<std::string> PetQuestAbilityStaticData::AbilityList() const { return SplitKeepingEmpty(Ability); }

// Grouped by ID rather than keyed by it, because one ID has a row for each level.
bool PetQuestRateRefrenceStaticData::InitStaticData(std::string_view inDataText, bool IsFouce) {
  return LoadGroupedStaticData(inDataText, IsFouce, s_GroupStaticDataMap,
                               [](const PetQuestRateRefrenceStaticData& row) { return row.ID; });
}

const PetQuestRateRefrenceStaticData* PetQuestRateRefrenceStaticData::GetStaticData(std::string_view inID,
                                                                                    int32_t inLevel) {
  const std::vector<PetQuestRateRefrenceStaticData>* rows = s_GroupStaticDataMap.get(inID);
  if (!rows) return nullptr;
  auto it = std::find_if(rows->begin(), rows->end(), [&](const auto& row) { return row.Level == inLevel; });
  return it == rows->end() ? nullptr : &*it;
}
