/*
 * Compares rune items with the six slot ids to count sets and sum attributes, and rebuilds a
 * peer's record into the fixed slot form. Note the opposite filters: GetSetCount takes the items
 * outside the slots, AttributeData those inside.
 */
#include "items/model/RoleRuneData.h"

#include "foundation/core/JsonSerializer.h"
#include "hero/model/AttributeData.h"
#include "items/model/ItemData.h"
#include "items/model/RuneBasicStaticData.h"

#include <boost/json.hpp>

#include <utility>

bool RoleRuneData::IsEquiping(std::string_view inUID) const {
  for (const auto& [slot, uid] : RuneDataMap)
    if (uid == inUID) return true;
  return false;
}

InsertionOrderedMap<int32_t> RoleRuneData::GetSetCount(const std::vector<ItemData>& inRuneItems) const {
  InsertionOrderedMap<int32_t> counts;
  for (const ItemData& item : inRuneItems) {
    if (IsEquiping(item._id) || !item.RuneData || item.RuneData->IsEmpty()) continue;
    const RuneBasicStaticData* row = RuneBasicStaticData::GetStaticData(item.RuneData->RuneID);
    if (!row) continue;
    counts[row->SetID] += 1;
  }
  return counts;
}

AttributeStaticData RoleRuneData::AttributeData(const std::vector<ItemData>& inItems) const {
  ::AttributeData sum;
  for (const ItemData& item : inItems)
    if (IsEquiping(item._id) && item.RuneData && !item.RuneData->IsEmpty())
      sum.CalculateAttr(item.RuneData->AttributeData(), 1.0f);
  // The sum is local, so its vector can be moved out.
  return std::move(sum.AttributeStaticData());
}

void RoleRuneData::SanitizeJson(boost::json::value& ioRecord) {
  const std::string mapKey = JsonSerializer::GetKey("RuneDataMap");
  const boost::json::object* given = nullptr;
  if (const boost::json::object* record = ioRecord.if_object()) {
    // The mapper takes the full name before the short key.
    for (std::string_view key : {std::string_view("RuneDataMap"), std::string_view(mapKey)})
      if (const boost::json::value* map = record->if_contains(key); map && map->is_object()) {
        // The first key holding an object wins; a full name with another kind of value falls
        // through to the short key.
        given = &map->get_object();
        break;
      }
  }
  boost::json::object slots;
  for (const char* slot : {"1", "2", "3", "4", "5", "6"}) {
    // From {"1":"a","2":5,"9":"z"} slot 1 keeps "a", slots 2 to 6 become "", and 9 is dropped.
    const boost::json::value* uid = given ? given->if_contains(slot) : nullptr;
    slots[slot] = uid && uid->is_string() ? uid->get_string() : boost::json::string();
  }
  boost::json::object record;
  record[mapKey] = std::move(slots);
  // The record is replaced last because given points into it until the slots are copied.
  ioRecord = std::move(record);
}
