#include "events/AddGoldRewardManager_A.h"

AddGoldRewardManager_A::AddGoldRewardManager_A(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}
