#include "guild/GuildActivityQuestManager.h"

GuildActivityQuestManager::GuildActivityQuestManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}
