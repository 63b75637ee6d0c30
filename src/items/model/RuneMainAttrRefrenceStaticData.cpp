/*
 * Keeps the per-level rows of each main attribute and turns one into an attribute vector. A lookup
 * finds the ID's rows first and then scans them for the level, and the vector method goes through
 * that same lookup.
 */
#include "items/model/RuneMainAttrRefrenceStaticData.h"

#include "hero/model/AttributeData.h"
#include "items/model/GroupedStaticData.h"

#include <algorithm>
#include <utility>

bool RuneMainAttrRefrenceStaticData::InitStaticData(std::string_view inDataText, bool /*IsFouce*/) {
  return LoadGroupedStaticData(inDataText, true, s_StaticDataMap,
                               [](const RuneMainAttrRefrenceStaticData& row) { return row.ID; });
}

const RuneMainAttrRefrenceStaticData* RuneMainAttrRefrenceStaticData::GetStaticData(std::string_view inID,
                                                                                    int32_t inLevel) {
  const std::vector<RuneMainAttrRefrenceStaticData>* rows = s_StaticDataMap.get(inID);
  if (!rows) return nullptr;
  auto it = std::find_if(rows->begin(), rows->end(), [&](const auto& row) { return row.Level == inLevel; });
  return it == rows->end() ? nullptr : &*it;
}

AttributeStaticData RuneMainAttrRefrenceStaticData::AttributeStaticData() const {
  AttributeData sum;
  // Uses the table's first row for this ID and level, not this object's own fields. An Attribute
  // row with ATTACK 50 at rate 2 gives ATTACK 100.
  if (const RuneMainAttrRefrenceStaticData* row = GetStaticData(ID, Level))
    sum.CalculateAttr(::AttributeStaticData::GetStaticData(row->AttributeID), row->AttributeRate);
  return std::move(sum.AttributeStaticData());
}
