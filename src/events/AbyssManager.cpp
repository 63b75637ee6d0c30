#include "events/AbyssManager.h"

AbyssManager::AbyssManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}
