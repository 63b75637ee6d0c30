#include "events/CarnivalManager.h"

CarnivalManager::CarnivalManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}
