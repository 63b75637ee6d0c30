#include "items/model/EquipSubAttrGroupStaticData.h"

#include "foundation/core/MathHelper.h"

#include <algorithm>
#include <utility>

InsertionOrderedMap<float> EquipSubAttrGroupStaticData::CreateEquipSubAttrValueDataByGroup(
    std::string_view inGroupID, int32_t inCount, const std::vector<std::string>& inAvoidIDs) {
  if (s_Roll) return s_Roll(inGroupID, inCount, inAvoidIDs);
  std::vector<const EquipSubAttrGroupStaticData*> candidates;
  for (const auto& [id, row] : s_StaticDataMap)
    if (row.GroupID == inGroupID && std::find(inAvoidIDs.begin(), inAvoidIDs.end(), id) == inAvoidIDs.end())
      candidates.push_back(&row);
  InsertionOrderedMap<float> rolled;
  for (int32_t i = 0; i < inCount && !candidates.empty(); ++i) {
    const int picked = MathHelper::RandomInt(0, static_cast<int>(candidates.size()));
    const auto at = candidates.begin() + std::clamp(picked, 0, static_cast<int>(candidates.size()) - 1);
    const EquipSubAttrGroupStaticData& row = **at;
    rolled.Set(row.ID, MathHelper::RandomFloat(row.MinValue, std::max(row.MinValue, row.MaxValue)));
    candidates.erase(at);
  }
  return rolled;
}

void EquipSubAttrGroupStaticData::ScriptRoll(Roll inRoll) { s_Roll = std::move(inRoll); }
