#include "events/MonthCardManager.h"

MonthCardManager::MonthCardManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}
