/*
 * Splits a row's bonus item ids on first use and afterwards hands out the same cached list by
 * reference.
 */
#include "store/model/NewStoreFirstBuyStaticData.h"

#include "foundation/core/DataTable.h"

const std::vector<std::string>& NewStoreFirstBuyStaticData::ItemIDList() const {
  if (!m_ItemIDList) {
    std::vector<std::string> ids;
    for (std::string_view piece : DataTable::SplitCell(ItemIDs, '-')) ids.emplace_back(piece);
    m_ItemIDList = std::move(ids);
  }
  return *m_ItemIDList;
}
