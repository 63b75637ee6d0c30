/*
 * Copies the pieces the bulk panels may offer out of the account, keeping the account's order;
 * part and quality are left to the panels.
 */
#include "items/screens/inventory/BulkEquipSelection.h"

#include "items/EquipmentManager.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/inventory/ItemScreens.h"
#include "startup/model/AccountData.h"

namespace bulk_equip {

std::vector<ItemData> SourceItems() {
  std::vector<ItemData> items;
  const ::AccountData* account = ItemScreens::Account();
  // Without an account the panels simply get an empty list.
  if (!account) return items;
  for (const ItemData& item : account->Items) {
    const ItemStaticData* row = item.ItemStaticData();
    if (!row || !row->IsEquipType() || !item.EquipData) continue;
    if (Game::EquipmentManager::IsEquiping(item) || item.IsLock) continue;
    items.push_back(item);
  }
  return items;
}

}  // namespace bulk_equip
