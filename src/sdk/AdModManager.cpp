#include "sdk/AdModManager.h"

AdModManager::AdModManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}
