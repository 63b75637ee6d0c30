#include "events/ExpeditionManager.h"

ExpeditionManager::ExpeditionManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}
