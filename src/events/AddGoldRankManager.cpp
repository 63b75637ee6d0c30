#include "events/AddGoldRankManager.h"

AddGoldRankManager::AddGoldRankManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}
