#include "items/ItemExchangeManager.h"

ItemExchangeManager::ItemExchangeManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}
