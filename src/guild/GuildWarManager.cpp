#include "guild/GuildWarManager.h"

GuildWarManager::GuildWarManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}
