#include "guild/GuildQuestManager.h"

GuildQuestManager::GuildQuestManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}
