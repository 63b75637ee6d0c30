#include "guild/GuildManager.h"

GuildManager::GuildManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}
