#pragma once

// The running account as the pet screens read it: none before a login, and
// items looked up again on every use, since a summon logs in again and
// replaces the account copy.

#include "app/GameControl.h"
#include "items/ItemManager.h"
#include "items/model/ItemData.h"
#include "startup/AccountManager.h"

#include <string>

namespace pet_screens {

inline GameControl* Running() {
  GameControl* game = GameControl::Existing();
  return game && game->AccountManager ? game : nullptr;
}

inline const ItemData* OwnedOf(const std::string& inItemID) {
  GameControl* game = Running();
  return game && !inItemID.empty() ? game->ItemManager()->GetItemByID(inItemID) : nullptr;
}

inline int Held(const std::string& inItemID) {
  const ItemData* item = OwnedOf(inItemID);
  return item ? item->Count : 0;
}

}  // namespace pet_screens
