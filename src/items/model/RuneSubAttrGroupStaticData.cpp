/*
 * Rolls a fresh rune's sub attributes from one group, splitting its rows into guaranteed ones and
 * a weighted pool.
 */
#include "items/model/RuneSubAttrGroupStaticData.h"

#include "foundation/core/MathHelper.h"
#include "items/model/RuneWeightedDraw.h"

#include <algorithm>

const std::vector<RuneSubAttrGroupStaticData>& RuneSubAttrGroupStaticData::GetStaticDataList(
    std::string_view inGroupID) {
  static const std::vector<RuneSubAttrGroupStaticData> kNone;
  const std::vector<RuneSubAttrGroupStaticData>* rows = s_RuneSubAttrListDataMap.get(inGroupID);
  return rows ? *rows : kNone;
}

InsertionOrderedMap<float> RuneSubAttrGroupStaticData::CreateRuneValueDataByGroup(std::string_view inGroupID,
                                                                                 int32_t inCount) {
  InsertionOrderedMap<float> rolled;
  std::vector<const RuneSubAttrGroupStaticData*> fixed;
  std::vector<const RuneSubAttrGroupStaticData*> pool;
  for (const RuneSubAttrGroupStaticData& row : GetStaticDataList(inGroupID))
    (row.Absolute >= 1 ? fixed : pool).push_back(&row);
  // Ties keep table order.
  std::stable_sort(fixed.begin(), fixed.end(), [](const auto* a, const auto* b) { return a->Absolute > b->Absolute; });

  auto next = fixed.begin();
  // With inCount 3 and two guaranteed rows, the third pick is a weighted draw; with inCount 1 only
  // the higher-ranked guaranteed row is taken.
  for (int32_t pick = 0; pick < inCount; ++pick) {
    const RuneSubAttrGroupStaticData* row = nullptr;
    if (next != fixed.end()) {
      row = *next++;
    } else {
      row = DrawRuneRowByWeight(pool);
      // When the draw yields no row the pick is lost, so the result can hold fewer than inCount
      // entries.
      if (!row) continue;
      // A row left in the pool could be drawn again, and its second value would fall under the
      // same ID.
      pool.erase(std::find(pool.begin(), pool.end(), row));
    }
    rolled.Set(row->ID, MathHelper::RandomFloat(row->ValueMin, row->ValueMax));
  }
  return rolled;
}
