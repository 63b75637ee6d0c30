#include "gm/GmManager.h"

GmManager::GmManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}
