#include "items/BackpackManager.h"

BackpackManager::BackpackManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}
