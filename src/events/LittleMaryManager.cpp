#include "events/LittleMaryManager.h"

LittleMaryManager::LittleMaryManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}
