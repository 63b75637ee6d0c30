/*
 * Parses the table text into rows by group, then filters a group against the item table on each
 * query, so items loaded later still count.
 */
#include "gm/model/TestEquipStaticData.h"

#include "foundation/core/DataTable.h"
#include "items/model/ItemStaticData.h"

#include <optional>

namespace Game {

bool TestEquipStaticData::InitStaticData(std::string_view inDataText, bool IsFouce) {
  if (!IsFouce && !s_StaticDataMap.empty()) return true;
  // Cleared before parsing, so a text that fails to parse leaves no groups, and the next unforced
  // call parses again.
  s_StaticDataMap.clear();
  std::optional<DataTable> table = DataTable::Parse(inDataText);
  if (!table) return false;
  for (TestEquipStaticData& row : table->CreateDataObjectByTable<TestEquipStaticData>()) {
    std::string group = row.Group;
    s_StaticDataMap[group].push_back(std::move(row));
  }
  return true;
}

std::vector<TestEquipStaticData> TestEquipStaticData::GetTestEquipList(std::string_view inGroup, int /*inCharacterType*/) {
  std::vector<TestEquipStaticData> list;
  auto it = s_StaticDataMap.find(inGroup);
  // An unknown group gives an empty list.
  if (it == s_StaticDataMap.end()) return list;
  for (const TestEquipStaticData& row : it->second)
    if (ItemStaticData::GetStaticData(row.ItemID)) list.push_back(row);
  return list;
}

}  // namespace Game
