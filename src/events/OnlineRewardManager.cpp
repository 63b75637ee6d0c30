#include "events/OnlineRewardManager.h"

OnlineRewardManager::OnlineRewardManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}
