/*
 * Loads main-attribute rows grouped by ID, finds the one for a level and turns it into an
 * attribute vector scaled by its rate.
 */
#include "items/model/EquipMainAttrRefrenceStaticData.h"

#include "hero/model/AttributeData.h"
#include "items/model/GroupedStaticData.h"

#include <algorithm>
#include <utility>

bool EquipMainAttrRefrenceStaticData::InitStaticData(std::string_view inDataText, bool /*IsFouce*/) {
  return LoadGroupedStaticData(inDataText, true, s_EquipMainAttrStaticDataMap,
                               [](const EquipMainAttrRefrenceStaticData& row) { return row.ID; });
}

const EquipMainAttrRefrenceStaticData* EquipMainAttrRefrenceStaticData::GetStaticData(std::string_view inID,
                                                                                      int32_t inLevel) {
  const std::vector<EquipMainAttrRefrenceStaticData>* rows = s_EquipMainAttrStaticDataMap.get(inID);
  if (!rows) return nullptr;
  // The level must match exactly; a level without a row gives null and does not fall back to a
  // lower one.
  auto it = std::find_if(rows->begin(), rows->end(), [&](const auto& row) { return row.Level == inLevel; });
  return it == rows->end() ? nullptr : &*it;
}

AttributeStaticData EquipMainAttrRefrenceStaticData::AttributeStaticData() const {
  AttributeData sum;
  // Adds into a fresh sum, so the shared attribute row is left as it is: ATTACK 10 at rate 2 gives
  // 20.
  sum.CalculateAttr(::AttributeStaticData::GetStaticData(AttributeID), AttributeRate);
  return std::move(sum.AttributeStaticData());
}
