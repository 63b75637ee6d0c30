/*
 * Keeps the portrait frames as a list in table order with a map of pointers into it, so finding a
 * frame by ID uses the map, while the achievement and next-frame lookups walk the list.
 */
#include "hero/model/HeadFrameStaticData.h"

#include "hero/model/ListedStaticData.h"

#include <algorithm>

bool HeadFrameStaticData::InitStaticData(std::string_view inDataText, bool IsFouce) {
  return LoadListedStaticData(inDataText, IsFouce, s_StaticDataList, s_StaticDataMap,
                              [](const HeadFrameStaticData&) {});
}

void HeadFrameStaticData::ClearStaticData() {
  // The map points into the list, so it goes first and never holds a freed row.
  s_StaticDataMap.clear();
  s_StaticDataList.clear();
}

const HeadFrameStaticData* HeadFrameStaticData::GetStaticData(std::string_view inID) {
  const HeadFrameStaticData* const* row = s_StaticDataMap.get(inID.empty() ? DefaultID : inID);
  return row ? *row : nullptr;
}

const HeadFrameStaticData* HeadFrameStaticData::GetStaticDataByAchievementCount(int32_t inCount) {
  const HeadFrameStaticData* reached = nullptr;
  for (const HeadFrameStaticData& row : s_StaticDataList) {
    if (row.AchievementCount > inCount) break;
    reached = &row;
  }
  return reached;
}

const HeadFrameStaticData* HeadFrameStaticData::GetNextLvStaticData() const {
  // Matches by ID, not by address, so a copy of a row finds its successor too.
  auto at = std::find_if(s_StaticDataList.begin(), s_StaticDataList.end(),
                         [&](const HeadFrameStaticData& row) { return row.ID == ID; });
  if (at == s_StaticDataList.end() || std::next(at) == s_StaticDataList.end()) return nullptr;
  return &*std::next(at);
}
