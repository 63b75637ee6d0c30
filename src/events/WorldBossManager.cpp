#include "events/WorldBossManager.h"

WorldBossManager::WorldBossManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}
