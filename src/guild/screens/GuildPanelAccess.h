#pragma once

// The guild windows' way to the signed-in account's services: none before
// the game has started or after it has gone.

#include "app/GameControl.h"
#include "guild/GuildManager.h"
#include "startup/AccountManager.h"

namespace guild_panels {

inline ::AccountManager* Root() {
  GameControl* game = GameControl::Existing();
  return game ? game->AccountManager.get() : nullptr;
}

inline Guild::GuildManager* Guilds() {
  ::AccountManager* root = Root();
  return root ? root->GuildManager.get() : nullptr;
}

}  // namespace guild_panels
