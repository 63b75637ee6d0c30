#include "events/UnlimitedTowerManager.h"

UnlimitedTowerManager::UnlimitedTowerManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}
