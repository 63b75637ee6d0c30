#include "events/AddGoldRewardManager_Step.h"

AddGoldRewardManager_Step::AddGoldRewardManager_Step(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}
