#pragma once

// The signed-in account's matchmaking requests, as the room screens reach
// them: none before the application and its account root exist.

#include "app/GameControl.h"
#include "online/MatchRoomManager.h"
#include "startup/AccountManager.h"

namespace online_rooms {

inline ::MatchRoomManager* Matchmaking() {
  if (GameControl::IsNotInit_ForBot()) return nullptr;
  ::AccountManager* root = GameControl::Instance()->AccountManager.get();
  return root ? root->MatchRoomManager.get() : nullptr;
}

}  // namespace online_rooms
