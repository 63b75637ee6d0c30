#include "events/BusinessActivityManager.h"

BusinessActivityManager::BusinessActivityManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}
