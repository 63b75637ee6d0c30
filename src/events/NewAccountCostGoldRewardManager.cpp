/*
 * Passes its own service and handler names to the shared event.
 */
#include "events/NewAccountCostGoldRewardManager.h"

NewAccountCostGoldRewardManager::NewAccountCostGoldRewardManager(::AccountManager* inAccountManager)
    : CostGoldRewardEvent(inAccountManager, "NewAccountCostGoldRewardManager", Handler, false) {}
