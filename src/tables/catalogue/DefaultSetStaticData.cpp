/*
 * Turns a default set's '-' joined columns into id lists, each kept in its row after the first
 * call.
 */
#include "tables/catalogue/DefaultSetStaticData.h"

#include "foundation/core/DataTable.h"

namespace {

// A filled cache is returned without looking at the cell again, so a later change to the column
// does not show. An empty cell gives one empty id, not an empty list.
const std::vector<std::string>& SplitOnce(std::optional<std::vector<std::string>>& cache, std::string_view cell) {
  if (!cache) {
    std::vector<std::string> list;
    for (std::string_view piece : DataTable::SplitCell(cell, '-')) list.emplace_back(piece);
    cache = std::move(list);
  }
  return *cache;
}

}  // namespace

const std::vector<std::string>& DefaultSetStaticData::EquipItemIDs() const { return SplitOnce(m_EquipItemIDs, EquipItemID); }

const std::vector<std::string>& DefaultSetStaticData::DropIDs() const { return SplitOnce(m_DropIDs, DropID); }
