#include "store/StoreManager.h"

StoreManager::StoreManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}
