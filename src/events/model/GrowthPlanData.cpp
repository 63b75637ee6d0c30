/*
 * Loads the growth plan's rows into a list and a map and answers from the account's record which
 * rows are claimed or claimable. Claims are kept by row ID, so rows that share an ID are claimed
 * together.
 */
#include "events/model/GrowthPlanData.h"

#include "engine/core/Log.h"
#include "foundation/core/DataTable.h"

#include <algorithm>
#include <optional>

bool GrowthPlanStaticData::InitStaticData(std::string_view inDataText, bool IsFouce) {
  if (!IsFouce && !s_GrowthPlanStaticDataList.empty()) return true;
  // Both containers are emptied before parsing, so a forced load that fails leaves no rows, and
  // pointers from GetStaticData end with any reload.
  s_GrowthPlanStaticDataList.clear();
  s_GrowthPlanStaticDataMap.clear();
  std::optional<DataTable> table = DataTable::Parse(inDataText);
  if (!table) {
    engine::Log::Error("[GrowthPlanStaticData] InitStaticData failed: empty text, no header");
    return false;
  }
  for (GrowthPlanStaticData& row : table->CreateDataObjectByTable<GrowthPlanStaticData>()) {
    // The map's copy has to come first, because the move below empties the row, its ID included.
    s_GrowthPlanStaticDataMap.insert_or_assign(row.ID, row);
    s_GrowthPlanStaticDataList.push_back(std::move(row));
  }
  return true;
}

const GrowthPlanStaticData* GrowthPlanStaticData::GetStaticData(std::string_view inID) {
  auto it = s_GrowthPlanStaticDataMap.find(inID);
  return it == s_GrowthPlanStaticDataMap.end() ? nullptr : &it->second;
}

bool GrowthPlanRecord::IsRewarded(std::string_view inID) const {
  return std::find(RewardedIDs.begin(), RewardedIDs.end(), inID) != RewardedIDs.end();
}

bool GrowthPlanRecord::CanReceive(const GrowthPlanStaticData& inRow, int32_t inAccountLevel) const {
  return IsActive && !IsRewarded(inRow.ID) && inAccountLevel >= inRow.Level;
}

bool GrowthPlanRecord::IsReceived(const GrowthPlanStaticData& inRow) const { return IsActive && IsRewarded(inRow.ID); }

std::size_t GrowthPlanRecord::FirstUnclaimedIndex(const std::vector<GrowthPlanStaticData>& inRows) const {
  for (std::size_t i = 0; i < inRows.size(); ++i)
    if (!IsRewarded(inRows[i].ID)) return i;
  return 0;
}
