#pragma once

#include "app/GameControl.h"
#include "events/model/BusinessActivityRules.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"
#include "startup/model/VersionControlManager.h"

#include <string_view>

// What the main screen's parts look up on the application object. Looked up
// again at each use: an answer may come after a sign-out or a new login.
namespace lobby_main {

inline bool IsGameReady() {
  const GameControl* game = GameControl::Existing();
  return game && game->GameReady;
}

inline ::AccountManager* Root() {
  const GameControl* game = GameControl::Existing();
  return game ? game->AccountManager.get() : nullptr;
}

// A server feature switch; off while no account is signed in.
inline bool IsVersionActive(std::string_view inID) {
  const ::AccountManager* root = Root();
  return root && root->VersionControlManager && root->VersionControlManager->IsVersionActive(inID);
}

// The signed-in account's info, or null.
inline ::AccountInfo* Info() {
  const ::AccountManager* root = Root();
  return root ? root->Info() : nullptr;
}

// The account is still within its new-account days.
inline bool IsNewAccount() {
  const ::AccountInfo* info = Info();
  return info && BusinessActivityRules::IsInNewAccountWindow(*info);
}

}  // namespace lobby_main
