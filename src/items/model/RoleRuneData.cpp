#include "items/model/RoleRuneData.h"

#include "items/model/ItemData.h"
#include "items/model/RuneBasicStaticData.h"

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
