/*
 * Loads level rows grouped by GroupID and answers level and cap questions from that grouping. A
 * row finds its group again through its own GroupID and takes the last row as the top, so the
 * result depends on the rows standing in ascending Level.
 */
#include "items/model/EquipLevelGroupStaticData.h"

#include "items/model/GroupedStaticData.h"
#include "startup/model/LevelEventStaticData.h"

#include <algorithm>

bool EquipLevelGroupStaticData::InitStaticData(std::string_view inDataText, bool /*IsFouce*/) {
  return LoadGroupedStaticData(inDataText, true, s_EquipLevelUpDataMap,
                               [](const EquipLevelGroupStaticData& row) { return row.GroupID; });
}

const std::vector<EquipLevelGroupStaticData>* EquipLevelGroupStaticData::GetStaticDataList(std::string_view inGroupID) {
  return s_EquipLevelUpDataMap.get(inGroupID);
}

const EquipLevelGroupStaticData* EquipLevelGroupStaticData::GetStaticData(std::string_view inGroupID, int32_t inLevel) {
  const std::vector<EquipLevelGroupStaticData>* rows = GetStaticDataList(inGroupID);
  if (!rows) return nullptr;
  auto it = std::find_if(rows->begin(), rows->end(), [&](const auto& row) { return row.Level == inLevel; });
  // Points into the loaded table, so the next load or clear invalidates it.
  return it == rows->end() ? nullptr : &*it;
}

int32_t EquipLevelGroupStaticData::ClassUpLevel() const {
  const std::vector<EquipLevelGroupStaticData>* rows = GetStaticDataList(GroupID);
  // A row of no loaded group stands for itself.
  return rows && !rows->empty() ? rows->back().Level : Level;
}

int32_t EquipLevelGroupStaticData::MaxLevel(const LevelEventStaticData* inAccountLevel) const {
  const int32_t top = ClassUpLevel();
  // The lower limit wins: a group top of 4 stays 4 under an account cap of 10 and becomes 3 under
  // a cap of 3.
  return inAccountLevel ? std::min(top, inAccountLevel->EuipLvRestrict) : top;
}

bool EquipLevelGroupStaticData::IsMaxLevel(const LevelEventStaticData* inAccountLevel) const {
  return Level == MaxLevel(inAccountLevel);
}
