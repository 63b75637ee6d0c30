#include "items/model/EquipLevelGroupStaticData.h"

#include "items/model/GroupedStaticData.h"
#include "startup/model/LevelEventStaticData.h"

#include <algorithm>
#include <limits>

bool EquipLevelGroupStaticData::InitStaticData(std::string_view inDataText, bool IsFouce) {
  return LoadGroupedStaticData(inDataText, IsFouce, s_StaticDataMap,
                               [](const EquipLevelGroupStaticData& row) { return row.ID; });
}

const EquipLevelGroupStaticData* EquipLevelGroupStaticData::GetStaticData(std::string_view inGroupID, int32_t inLevel) {
  const std::vector<EquipLevelGroupStaticData>* rows = s_StaticDataMap.get(inGroupID);
  if (!rows) return nullptr;
  auto it = std::find_if(rows->begin(), rows->end(), [&](const auto& row) { return row.Level == inLevel; });
  return it == rows->end() ? nullptr : &*it;
}

int32_t EquipLevelGroupStaticData::ExpBelow(std::string_view inGroupID, int32_t inLevel) {
  const std::vector<EquipLevelGroupStaticData>* rows = s_StaticDataMap.get(inGroupID);
  int64_t total = 0;
  if (rows)
    for (const EquipLevelGroupStaticData& row : *rows)
      if (row.Level < inLevel) total += row.Exp;
  return static_cast<int32_t>(std::min<int64_t>(total, std::numeric_limits<int32_t>::max()));
}

bool EquipLevelGroupStaticData::IsMaxLevel(const LevelEventStaticData* inAccountLevel) const {
  if (inAccountLevel && Level >= inAccountLevel->EuipLvRestrict) return true;
  const std::vector<EquipLevelGroupStaticData>* rows = s_StaticDataMap.get(ID);
  return !rows || std::none_of(rows->begin(), rows->end(), [&](const auto& row) { return row.Level > Level; });
}
