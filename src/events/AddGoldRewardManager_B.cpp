#include "events/AddGoldRewardManager_B.h"

AddGoldRewardManager_B::AddGoldRewardManager_B(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}
