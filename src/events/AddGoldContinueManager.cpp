#include "events/AddGoldContinueManager.h"

AddGoldContinueManager::AddGoldContinueManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}
