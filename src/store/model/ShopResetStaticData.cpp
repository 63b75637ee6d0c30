/*
 * Turns the cost text of a refresh row into numbers and answers how many refreshes a shop kind
 * allows and what each costs. The load hook fills ResetCosts for Normal rows, and both static
 * queries read that list. Unlimit rows leave it empty and parse their text again on each cost
 * query.
 */
#include "store/model/ShopResetStaticData.h"

#include "engine/core/Log.h"
#include "foundation/core/DataTable.h"

void ShopResetStaticData::OnStaticDataAdded(ShopResetStaticData& ioRow) {
  ioRow.ResetCosts.clear();
  if (ioRow.ResetType == eResetType::Unlimit) {
    int32_t cost = 0;
    if (!DataTable::TryParseInt32(ioRow.ResetCostsString, cost))
      engine::Log::Errorf(
          "[ShopResetStaticData] shop {}: the unlimited refresh cost '{}' is not one number; it costs 0",
          ioRow.ShopType, ioRow.ResetCostsString);
    return;
  }
  // "10-20-x-40" gives 10, 20, 40: a skipped piece leaves no gap, so the third refresh costs 40
  // and GetResetCount answers 3.
  for (std::string_view piece : DataTable::SplitCell(ioRow.ResetCostsString, '-')) {
    int32_t cost = 0;
    if (!piece.empty() && DataTable::TryParseInt32(piece, cost)) ioRow.ResetCosts.push_back(cost);
  }
}

int32_t ShopResetStaticData::UnlimitCost() const {
  int32_t cost = 0;
  return DataTable::TryParseInt32(ResetCostsString, cost) ? cost : 0;
}

int32_t ShopResetStaticData::GetResetCount(NewStoreStaticData::EStoreType inType) {
  const ShopResetStaticData* row = GetStaticData(inType);
  if (!row) return 0;
  if (row->ResetType == eResetType::Unlimit) return UnlimitResetCount;
  return static_cast<int32_t>(row->ResetCosts.size());
}

int32_t ShopResetStaticData::GetResetCost(NewStoreStaticData::EStoreType inType, int32_t inCount) {
  const ShopResetStaticData* row = GetStaticData(inType);
  if (!row) return 0;
  if (row->ResetType == eResetType::Unlimit) return row->UnlimitCost();
  // With the costs 10 and 20, count 2 reads index 1, while counts 0 and 3 answer 0.
  if (inCount < 1 || inCount > static_cast<int32_t>(row->ResetCosts.size())) return 0;
  return row->ResetCosts[static_cast<size_t>(inCount - 1)];
}
