/*
 * Loads rows grouped by GroupID into one shared map and answers from it, either with a group's
 * first row or with a weighted random pick.
 */
#include "items/model/EquipMajorAttrGroupStaticData.h"

#include "items/model/EquipWeightedDraw.h"
#include "items/model/GroupedStaticData.h"

bool EquipMajorAttrGroupStaticData::InitStaticData(std::string_view inDataText, bool /*IsFouce*/) {
  return LoadGroupedStaticData(inDataText, true, s_EquipMajorAttrDataMap,
                               [](const EquipMajorAttrGroupStaticData& row) { return row.GroupID; });
}

const EquipMajorAttrGroupStaticData* EquipMajorAttrGroupStaticData::GetStaticDataByGroupID(std::string_view inGroup) {
  const std::vector<EquipMajorAttrGroupStaticData>* rows = s_EquipMajorAttrDataMap.get(inGroup);
  return rows && !rows->empty() ? &rows->front() : nullptr;
}

std::string EquipMajorAttrGroupStaticData::RandMajorAttrID(std::string_view inGroup) {
  const std::vector<EquipMajorAttrGroupStaticData>* rows = s_EquipMajorAttrDataMap.get(inGroup);
  if (!rows) return {};
  // The draw takes pointers into the map's own vector, which stays untouched during the pick. With
  // weights 1 and 3, a drawn number of 1.0 falls to the second row.
  std::vector<const EquipMajorAttrGroupStaticData*> pool;
  for (const EquipMajorAttrGroupStaticData& row : *rows) pool.push_back(&row);
  const EquipMajorAttrGroupStaticData* picked = DrawEquipRowByWeight(pool);
  return picked ? picked->ID : std::string();
}
