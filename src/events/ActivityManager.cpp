#include "events/ActivityManager.h"

ActivityManager::ActivityManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}
