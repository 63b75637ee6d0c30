#include "pets/AccountBuffManager.h"

AccountBuffManager::AccountBuffManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}
