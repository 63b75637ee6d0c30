/*
 * Looks the ticket figures up afresh on each call and keeps nothing, so a window must call again
 * to see a change.
 */
#include "online/screens/pvp/PVPEntryItems.h"

#include "app/GameControl.h"
#include "items/ItemManager.h"
#include "items/model/ItemData.h"
#include "items/model/ItemStaticData.h"

namespace pvp_entry {

int HeldCount(std::string_view inItemID) {
  if (GameControl::IsNotInit_ForBot()) return 0;
  ::ItemManager* items = GameControl::Instance()->ItemManager();
  const ItemData* item = items ? items->GetItemByID(inItemID) : nullptr;
  return item ? item->Count : 0;
}

// Reads the static item table, so unlike HeldCount it needs no account.
int StackLimit(std::string_view inItemID) {
  const ItemStaticData* row = ItemStaticData::GetStaticData(std::string(inItemID));
  return row ? row->StackLimit() : 0;
}

}  // namespace pvp_entry
