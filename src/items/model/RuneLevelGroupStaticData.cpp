/*
 * Loads the level rows group by group and answers lookups by scanning one group's rows in table
 * order. The other lookups build on GetStaticDataList. The references and pointers handed out
 * point into the map, so none may be kept across a reload or clear.
 */
#include "items/model/RuneLevelGroupStaticData.h"

#include "foundation/core/MissingRowLog.h"
#include "items/model/GroupedStaticData.h"
#include "items/model/RuneWeightedDraw.h"

#include <algorithm>

void RuneLevelGroupStaticData::ClearStaticData() {
  s_RuneLevelDataMap.clear();
  MissingRowLog::Forget(TableName);
}

bool RuneLevelGroupStaticData::InitStaticData(std::string_view inDataText, bool /*IsFouce*/) {
  // The new rows may hold what was missing: a miss is reported again.
  MissingRowLog::Forget(TableName);
  return LoadGroupedStaticData(inDataText, true, s_RuneLevelDataMap,
                               [](const RuneLevelGroupStaticData& row) { return row.GroupID; });
}

const std::vector<RuneLevelGroupStaticData>& RuneLevelGroupStaticData::GetStaticDataList(std::string_view inGroupID) {
  // A shared empty list lets an unknown group return a reference too, so callers can loop without
  // a check.
  static const std::vector<RuneLevelGroupStaticData> kNone;
  const std::vector<RuneLevelGroupStaticData>* rows = s_RuneLevelDataMap.get(inGroupID);
  return rows ? *rows : kNone;
}

const RuneLevelGroupStaticData* RuneLevelGroupStaticData::GetStaticData(std::string_view inGroupID, int32_t inLevel) {
  const std::vector<RuneLevelGroupStaticData>& rows = GetStaticDataList(inGroupID);
  auto it = std::find_if(rows.begin(), rows.end(), [&](const auto& row) { return row.Level == inLevel; });
  return it == rows.end() ? nullptr : &*it;
}

int32_t RuneLevelGroupStaticData::CreateLevelByGroup(std::string_view inGroupID) {
  std::vector<const RuneLevelGroupStaticData*> pool;
  for (const RuneLevelGroupStaticData& row : GetStaticDataList(inGroupID)) pool.push_back(&row);
  const RuneLevelGroupStaticData* drawn = DrawRuneRowByWeight(pool);
  // Level 1 also covers a group whose draw picks no row.
  return drawn ? drawn->Level : 1;
}

// Starts from the row's own Level, so a row whose group is not in the table counts as its own
// maximum. Row order does not matter here.
int32_t RuneLevelGroupStaticData::MaxLevel() const {
  int32_t highest = Level;
  for (const RuneLevelGroupStaticData& row : GetStaticDataList(GroupID)) highest = std::max(highest, row.Level);
  return highest;
}
