#include "events/LuckyCatManager.h"

LuckyCatManager::LuckyCatManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}
