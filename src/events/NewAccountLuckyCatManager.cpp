#include "events/NewAccountLuckyCatManager.h"

NewAccountLuckyCatManager::NewAccountLuckyCatManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}
