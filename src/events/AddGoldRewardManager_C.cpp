#include "events/AddGoldRewardManager_C.h"

AddGoldRewardManager_C::AddGoldRewardManager_C(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}
