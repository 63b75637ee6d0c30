/*
 * Rolls a pool's sub attributes: rows are split into a guaranteed and a weighted list, the
 * guaranteed ones are used up first, and the remaining picks go to the weighted draw.
 */
#include "items/model/EquipSubAttrGroupStaticData.h"

#include "foundation/core/MathHelper.h"
#include "items/model/EquipWeightedDraw.h"

#include <algorithm>

InsertionOrderedMap<float> EquipSubAttrGroupStaticData::CreateEquipSubAttrValueDataByGroup(
    std::string_view inGroup, int32_t inCount, const std::vector<std::string>& inExistAbsoluteIDs) {
  InsertionOrderedMap<float> rolled;
  const std::vector<EquipSubAttrGroupStaticData>* rows = s_EquipSubAttrDataGroupMap.get(inGroup);
  if (!rows) return rolled;

  std::vector<const EquipSubAttrGroupStaticData*> guaranteed;
  std::vector<const EquipSubAttrGroupStaticData*> weighted;
  for (const EquipSubAttrGroupStaticData& row : *rows) {
    const bool listed =
        std::find(inExistAbsoluteIDs.begin(), inExistAbsoluteIDs.end(), row.ID) != inExistAbsoluteIDs.end();
    (row.Absolute >= 1 && !listed ? guaranteed : weighted).push_back(&row);
  }
  // Stable, so rows of equal Absolute keep their table order.
  std::stable_sort(guaranteed.begin(), guaranteed.end(),
                   [](const auto* a, const auto* b) { return a->Absolute > b->Absolute; });

  auto next = guaranteed.begin();
  for (int32_t pick = 0; pick < inCount; ++pick) {
    if (next != guaranteed.end()) {
      const EquipSubAttrGroupStaticData& row = **next++;
      rolled.Set(row.ID, MathHelper::RandomFloat(row.ValueMin, row.ValueMax));
      continue;
    }
    const EquipSubAttrGroupStaticData* row = DrawEquipRowByWeight(weighted);
    // A draw that picks no row still uses up its pick, so the result can hold fewer than inCount
    // entries.
    if (!row) continue;
    const float value = MathHelper::RandomFloat(row->ValueMin, row->ValueMax);
    // Two draws of one row, 120 and 130.5, end as a single entry of 250.5.
    if (float* held = rolled.Find(row->ID))
      *held += value;
    else
      rolled.Set(row->ID, value);
  }
  return rolled;
}
