#include "hero/StarManager.h"

StarManager::StarManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}
