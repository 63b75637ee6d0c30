#include "items/model/RuneLevelGroupStaticData.h"

#include "items/model/GroupedStaticData.h"

#include <algorithm>
#include <limits>

bool RuneLevelGroupStaticData::InitStaticData(std::string_view inDataText, bool IsFouce) {
  return LoadGroupedStaticData(inDataText, IsFouce, s_StaticDataMap,
                               [](const RuneLevelGroupStaticData& row) { return row.ID; });
}

const RuneLevelGroupStaticData* RuneLevelGroupStaticData::GetStaticData(std::string_view inGroupID, int32_t inLevel) {
  const std::vector<RuneLevelGroupStaticData>* rows = s_StaticDataMap.get(inGroupID);
  if (!rows) return nullptr;
  auto it = std::find_if(rows->begin(), rows->end(), [&](const auto& row) { return row.Level == inLevel; });
  return it == rows->end() ? nullptr : &*it;
}

int32_t RuneLevelGroupStaticData::ExpBelow(std::string_view inGroupID, int32_t inLevel) {
  const std::vector<RuneLevelGroupStaticData>* rows = s_StaticDataMap.get(inGroupID);
  int64_t total = 0;
  if (rows)
    for (const RuneLevelGroupStaticData& row : *rows)
      if (row.Level < inLevel) total += row.Exp;
  return static_cast<int32_t>(std::min<int64_t>(total, std::numeric_limits<int32_t>::max()));
}
