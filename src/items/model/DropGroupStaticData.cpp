/*
 * Keeps the drop rows by group and rolls drops from them. A roll takes a list of groups, picks at
 * most one row per group with PROBABILITY as its weight, and sums the amounts by item.
 */
#include "items/model/DropGroupStaticData.h"

#include "foundation/core/BaseBitData.h"
#include "items/model/DropRandom.h"
#include "items/model/GroupedStaticData.h"
#include "items/model/ItemStaticData.h"

bool DropGroupStaticData::InitStaticData(std::string_view inDataText, bool IsFouce) {
  return LoadGroupedStaticData(inDataText, IsFouce, s_StaticDataMap,
                               [](const DropGroupStaticData& row) { return row.GROUP; });
}

const std::vector<DropGroupStaticData>& DropGroupStaticData::GetStaticData(std::string_view inID) {
  // Returned by reference for an unknown group, so it has to outlive the call.
  static const std::vector<DropGroupStaticData> kNone;
  const std::vector<DropGroupStaticData>* rows = s_StaticDataMap.get(inID);
  return rows ? *rows : kNone;
}

std::optional<std::vector<std::vector<const DropGroupStaticData*>>> DropGroupStaticData::GetStaticListByGroup(
    std::string_view inID) {
  const std::vector<DropGroupStaticData>* rows = s_StaticDataMap.get(inID);
  if (!rows) return std::nullopt;
  std::vector<std::vector<const DropGroupStaticData*>> runs;
  for (const DropGroupStaticData& row : *rows) {
    // Compares with the last run only, so a group that returns after another one opens a new run.
    // Each new run gets its row at once, which keeps the inner back() valid.
    if (runs.empty() || runs.back().back()->GROUP != row.GROUP) runs.emplace_back();
    runs.back().push_back(&row);
  }
  return runs;
}

InsertionOrderedMap<int32_t> DropGroupStaticData::RandDropData(std::string_view inDropIDs,
                                                               std::string_view inVersionInfo,
                                                               const IgnoreSet* inIgnoreSet) {
  BaseBitData bits;
  bits.SetBitString(inVersionInfo);
  InsertionOrderedMap<int32_t> result;
  for (std::string_view group : DataTable::SplitCell(inDropIDs)) {
    std::vector<const DropGroupStaticData*> candidates;
    float total = 0.0f;
    for (const DropGroupStaticData& row : GetStaticData(group)) {
      const ::ItemStaticData* item = row.ItemStaticData();
      if (item && !item->CheckVersion(bits)) continue;
      if (inIgnoreSet && inIgnoreSet->contains(row.ITEM)) continue;
      candidates.push_back(&row);
      total += row.PROBABILITY;
    }
    // With weights 30 and 70 the total is 100. A roll of 45 exceeds 30, leaving 15, and 70 covers
    // that, so the second row is picked.
    float roll = drop_random::Draw(0.0f, total);
    const DropGroupStaticData* picked = nullptr;
    for (const DropGroupStaticData* row : candidates) {
      // A missing item's weight is in the total but is never walked past,
      // so a roll beyond the items' weights picks nothing.
      if (!row->ItemStaticData()) continue;
      if (row->PROBABILITY >= roll) {
        picked = row;
        break;
      }
      roll -= row->PROBABILITY;
    }
    if (!picked) continue;
    // Groups that pick the same item share one entry: amounts of 3 and 2 give 5. A group listed
    // twice is rolled twice.
    int32_t& amount = result[picked->ITEM];
    amount = drop_random::Add(amount, drop_random::WholeNumber(picked->MINCOUNT, picked->MAXCOUNT));
  }
  return result;
}

const ItemStaticData* DropGroupStaticData::ItemStaticData() const { return ::ItemStaticData::GetStaticData(ITEM); }
