/*
 * Fills the price groups and looks up the price row for a purchase number. Rows are filed under
 * their ID in table order, and that order decides the fallback, because a number without a row
 * gets the last one. With rows for 1, 2 and 5, purchase 2 finds its own row, while 3 and 9 both
 * get the row of 5.
 */
#include "store/model/StorePriceRefrenceStaticData.h"

#include "engine/core/Log.h"
#include "foundation/core/DataTable.h"

#include <exception>

bool StorePriceRefrenceStaticData::InitStaticData(std::string_view inDataText, bool IsFouce) {
  if (!IsFouce && !s_StaticDataMap.empty()) return true;
  ClearStaticData();
  try {
    std::optional<DataTable> table = DataTable::Parse(inDataText);
    if (!table) {
      engine::Log::Error("[StorePriceRefrenceStaticData] InitStaticData failed: empty text, no header");
      return false;
    }
    for (StorePriceRefrenceStaticData& row : table->CreateDataObjectByTable<StorePriceRefrenceStaticData>()) {
      if (row.ID.empty()) continue;
      // Copied first, because the row is moved into its group, ID included, by the next statement.
      const std::string id = row.ID;
      s_StaticDataMap.try_emplace(id, {}).first->push_back(std::move(row));
    }
    return true;
  } catch (const std::exception& e) {
    engine::Log::Errorf("[StorePriceRefrenceStaticData] InitStaticData failed: exception: {}", e.what());
  }
  // Reached only after an exception; drops groups already filled, so no partial table remains.
  ClearStaticData();
  return false;
}

const std::vector<StorePriceRefrenceStaticData>* StorePriceRefrenceStaticData::GetStaticDataList(
    std::string_view inID) {
  return s_StaticDataMap.get(inID);
}

const StorePriceRefrenceStaticData* StorePriceRefrenceStaticData::GetStaticData(std::string_view inID,
                                                                              int32_t inCount) {
  const std::vector<StorePriceRefrenceStaticData>* rows = GetStaticDataList(inID);
  if (!rows || rows->empty()) return nullptr;
  for (const StorePriceRefrenceStaticData& row : *rows)
    if (row.Count == inCount) return &row;
  return &rows->back();
}
