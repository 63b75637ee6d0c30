/*
 * Gives the shared base this event's service name and routes, and hands it a claim body that names
 * the chosen reward by its index.
 */
#include "events/AddGoldRewardManager_B.h"

#include <utility>

AddGoldRewardManager_B::AddGoldRewardManager_B(::AccountManager* inAccountManager)
    : AccumulateAddGoldManager_BC(inAccountManager, "AddGoldRewardManager_B", QueryTableRoute, QueryRecordRoute,
                                  ReceiveRewardRoute) {}

void AddGoldRewardManager_B::ReceiveReward(const ::RewardItem& inRewardData, ItemsCallback inCallback) {
  boost::json::object body;
  body[IndexKey] = inRewardData.IndexID;
  Claim(std::move(body), std::move(inCallback));
}
