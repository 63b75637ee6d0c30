/*
 * Looks up the main-attribute rows of a group and draws one by weight for a fresh rune.
 */
#include "items/model/RuneMajorAttrGroupStaticData.h"

#include "items/model/RuneWeightedDraw.h"

const std::vector<RuneMajorAttrGroupStaticData>& RuneMajorAttrGroupStaticData::GetStaticDataList(
    std::string_view inGroupID) {
  static const std::vector<RuneMajorAttrGroupStaticData> kNone;
  const std::vector<RuneMajorAttrGroupStaticData>* rows = s_RuneMajorGroupData.get(inGroupID);
  return rows ? *rows : kNone;
}

std::string RuneMajorAttrGroupStaticData::CreateIDByGroup(std::string_view inGroupID) {
  const std::vector<RuneMajorAttrGroupStaticData>& rows = GetStaticDataList(inGroupID);
  if (rows.empty()) return {};
  std::vector<const RuneMajorAttrGroupStaticData*> pool;
  for (const RuneMajorAttrGroupStaticData& row : rows) pool.push_back(&row);
  const RuneMajorAttrGroupStaticData* drawn = DrawRuneRowByWeight(pool);
  // Without this fallback a draw that picks nothing would leave the rune without a MainAttrID, and
  // its attribute vector would then be empty, sub attributes included.
  return drawn ? drawn->ID : rows.front().ID;
}
