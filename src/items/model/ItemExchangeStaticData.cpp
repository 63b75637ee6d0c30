/*
 * Loads the recipe table into the shared map and picks from it the recipes offered for one kind. A
 * failed load leaves the map empty, so lookups find no recipes rather than part of them. The lists
 * point into that map, so they must not be kept across a reload.
 */
#include "items/model/ItemExchangeStaticData.h"

#include "engine/core/Log.h"
#include "foundation/core/BaseBitData.h"

#include <algorithm>
#include <exception>

bool ItemExchangeStaticData::InitStaticData(std::string_view inDataText, bool IsFouce) {
  if (!IsFouce && !s_StaticDataMap.empty()) return true;
  ClearStaticData();
  try {
    std::optional<DataTable> table = DataTable::Parse(inDataText);
    if (!table) {
      engine::Log::Error("[ItemExchangeStaticData] InitStaticData failed: empty text, no header");
      return false;
    }
    for (ItemExchangeStaticData& row : table->CreateDataObjectByTable<ItemExchangeStaticData>()) {
      if (row.ID.empty()) continue;
      // Copied out because the row, including its ID, is moved in the next call.
      const std::string id = row.ID;
      s_StaticDataMap.insert_or_assign(id, std::move(row));
    }
    return true;
  } catch (const std::exception& e) {
    engine::Log::Errorf("[ItemExchangeStaticData] InitStaticData failed: exception: {}", e.what());
  }
  // Rows stored before the exception are dropped too.
  ClearStaticData();
  return false;
}

std::vector<const ItemExchangeStaticData*> ItemExchangeStaticData::GetStaticDataList(eType inType,
                                                                                     std::string_view inVersionInfo) {
  BaseBitData bits;
  bits.SetBitString(inVersionInfo);
  std::vector<const ItemExchangeStaticData*> rows;
  for (const auto& [id, row] : s_StaticDataMap) {
    if (!row.Version.empty()) {
      int32_t bit = 0;
      // Negative numbers are rejected before they can be used as a bit index.
      if (!DataTable::TryParseInt32(row.Version, bit) || bit < 0 || !bits.IsContainIndex(bit)) continue;
    }
    if (row.IsType(inType)) rows.push_back(&row);
  }
  // A stable sort is needed to keep table order among equal SortValues.
  std::stable_sort(rows.begin(), rows.end(), [](const ItemExchangeStaticData* a, const ItemExchangeStaticData* b) {
    return a->SortValue > b->SortValue;
  });
  return rows;
}
