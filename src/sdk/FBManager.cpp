#include "sdk/FBManager.h"

FBManager::FBManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}
