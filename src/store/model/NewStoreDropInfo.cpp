/*
 * Filters a drop group's item rows by their feature switches, leaving out null entries and keeping
 * the order of ItemList.
 */
#include "store/model/NewStoreDropInfo.h"

#include "items/model/ItemStaticData.h"

std::vector<const ItemStaticData*> NewStoreDropInfo::GetShowItemList(std::string_view inVersionInfo) const {
  std::vector<const ItemStaticData*> shown;
  for (const ItemStaticData* row : ItemList)
    if (row && row->CheckVersion(inVersionInfo)) shown.push_back(row);
  return shown;
}
