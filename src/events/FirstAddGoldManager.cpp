#include "events/FirstAddGoldManager.h"

FirstAddGoldManager::FirstAddGoldManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}
