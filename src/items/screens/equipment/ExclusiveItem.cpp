/*
 * Draws one exclusive slot by setting the icon and the not-owned look first, then correcting both
 * marks once the account's copies of the item's class group have been looked through.
 */
#include "items/screens/equipment/ExclusiveItem.h"

#include "foundation/core/EngineHelper.h"
#include "items/ItemManager.h"
#include "items/model/EquipClassStaticData.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "items/screens/inventory/ItemScreens.h"
#include "startup/model/AccountData.h"

#include <algorithm>
#include <string>

void ExclusiveItem::SetData(std::string_view inRoleID, std::string_view inItemID) {
  const ::AccountData* account = ItemScreens::Account();
  if (inRoleID.empty() || !account || !account->RoleMap.Find(inRoleID)) return;
  ItemIconControl::GetItemIcon(ItemStaticData::GetStaticData(inItemID), Icon.get());

  const EquipClassStaticData* slot = EquipClassStaticData::GetStaticData(inItemID);
  // These defaults stay when the item has no class data or the item manager is null, so on those
  // returns the slot does not keep the marks of an earlier item.
  EngineHelper::SetActivity(Disable.get(), true);
  EngineHelper::SetActivity(Select.get(), false);
  if (!slot) return;
  const ::ItemManager* items = ItemScreens::Items();
  if (!items) return;
  bool owned = false;
  bool worn = false;
  for (const std::string& id : EquipClassStaticData::GetExclusiveItems(inRoleID, false, -1)) {
    const EquipClassStaticData* step = EquipClassStaticData::GetStaticData(id);
    // Gear of another class group is passed over, while each step of the same group counts: a hero
    // wearing a different step than inItemID still lights Select.
    if (!step || step->ClassGroup != slot->ClassGroup) continue;
    const ItemManager::ItemList* held = items->GetItemListByID(id);
    if (!held) continue;
    owned = true;
    worn = worn || std::any_of(held->begin(), held->end(),
                               [&](const ItemData* item) { return item && item->EquipRoleID == inRoleID; });
  }
  EngineHelper::SetActivity(Disable.get(), !owned);
  EngineHelper::SetActivity(Select.get(), worn);
}
