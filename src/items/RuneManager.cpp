#include "items/RuneManager.h"

RuneManager::RuneManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}
