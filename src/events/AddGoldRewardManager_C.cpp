/*
 * Gives the shared base this event's routes and claims with an empty body, as no reward has to be
 * named.
 */
#include "events/AddGoldRewardManager_C.h"

#include <utility>

AddGoldRewardManager_C::AddGoldRewardManager_C(::AccountManager* inAccountManager)
    : AccumulateAddGoldManager_BC(inAccountManager, "AddGoldRewardManager_C", QueryTableRoute, QueryRecordRoute,
                                  ReceiveRewardRoute) {}

void AddGoldRewardManager_C::ReceiveReward(ItemsCallback inCallback) { Claim({}, std::move(inCallback)); }
