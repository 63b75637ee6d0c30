/*
 * Groups the level rows by item id and answers questions about one item by scanning its group. The
 * attribute lookup goes through the level lookup first, so a missing item or level ends in null.
 */
#include "items/model/ItemReferenceStaticData.h"

#include "hero/model/AttributeStaticData.h"
#include "items/model/GroupedStaticData.h"

#include <algorithm>

bool ItemReferenceStaticData::InitStaticData(std::string_view inDataText, bool IsFouce) {
  return LoadGroupedStaticData(inDataText, IsFouce, s_StaticDataMap,
                               [](const ItemReferenceStaticData& row) { return row.ItemID; });
}

const ItemReferenceStaticData* ItemReferenceStaticData::GetStaticData(std::string_view inItemID, int32_t inLevel) {
  const std::vector<ItemReferenceStaticData>* rows = s_StaticDataMap.get(inItemID);
  if (!rows) return nullptr;
  auto it = std::find_if(rows->begin(), rows->end(), [&](const auto& row) { return row.Level == inLevel; });
  return it == rows->end() ? nullptr : &*it;
}

const AttributeStaticData* ItemReferenceStaticData::GetAttributeData(std::string_view inItemID, int32_t inLevel) {
  const ItemReferenceStaticData* row = GetStaticData(inItemID, inLevel);
  return row ? row->AttributeStaticData() : nullptr;
}

const AttributeStaticData* ItemReferenceStaticData::AttributeStaticData() const {
  // The optional records that a lookup was made, apart from its result, so a null answer is kept
  // too and not looked up again.
  if (!_AttributeStaticData) _AttributeStaticData = ::AttributeStaticData::s_StaticDataMap.get(AttributeID);
  return *_AttributeStaticData;
}

bool ItemReferenceStaticData::IsMaxLevel(int32_t inCheckLevel) const {
  const std::vector<ItemReferenceStaticData>* rows = s_StaticDataMap.get(ItemID);
  // An item without rows counts as being at its maximum. With rows for levels 1, 2 and 3, level 2
  // gives false and level 3 gives true.
  return !rows || std::none_of(rows->begin(), rows->end(), [&](const auto& row) { return row.Level > inCheckLevel; });
}
