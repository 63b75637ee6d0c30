/*
 * Answers table and record queries from two caches and sends the claim that edits the cached
 * record once granted. The service and routes are held as views, so the text behind them must
 * outlive the manager.
 */
#include "events/AccumulateAddGoldManager_BC.h"

#include "startup/AccountManager.h"

#include <string>
#include <utility>

AccumulateAddGoldManager_BC::AccumulateAddGoldManager_BC(::AccountManager* inAccountManager, std::string_view inService,
                                                         std::string_view inQueryTableRoute,
                                                         std::string_view inQueryRecordRoute,
                                                         std::string_view inReceiveRewardRoute)
    : AccountManager(inAccountManager),
      m_Service(inService),
      m_QueryTableRoute(inQueryTableRoute),
      m_QueryRecordRoute(inQueryRecordRoute),
      m_ReceiveRewardRoute(inReceiveRewardRoute) {}

::AccountData* AccumulateAddGoldManager_BC::AccountData() const {
  return AccountManager ? AccountManager->AccountData.get() : nullptr;
}

void AccumulateAddGoldManager_BC::QueryTable(TableCallback inCallback) {
  // The table is not forced, so a filled cache serves it until ClearCache.
  TableCache.Query(AccountManager, m_Service, m_QueryTableRoute, {}, false, std::move(inCallback));
}

void AccumulateAddGoldManager_BC::QueryRecord(bool forceUpdate, RecordCallback inCallback) {
  boost::json::object body;
  // Without account data the id goes out as an empty string.
  body[::AccountManager::IDKey] = AccountData() ? AccountData()->ID() : std::string();
  RecordCache.Query(AccountManager, m_Service, m_QueryRecordRoute, std::move(body), forceUpdate,
                    std::move(inCallback));
}

void AccumulateAddGoldManager_BC::Claim(boost::json::object inBody, ItemsCallback inCallback) {
  // The helper below takes the root by reference, so a null root must end here.
  if (!AccountManager) {
    if (inCallback) inCallback(nullptr);
    return;
  }
  inBody[::AccountManager::IDKey] = AccountData() ? AccountData()->ID() : std::string();
  business_activity::Claim(
      *AccountManager, m_Service, m_ReceiveRewardRoute, std::move(inBody),
      [this] {
        // The table supplies the indexes and the record receives them, so both must be cached.
        if (!RecordCache.Cache || !TableCache.Cache) return;
        // Appends without looking for duplicates: rewards 1, 2 and 3 join whatever the list
        // already holds.
        for (const ::RewardItem& reward : TableCache.Cache->AllRewardItems)
          RecordCache.Cache->RewardedIndexID.push_back(reward.IndexID);
      },
      std::move(inCallback));
}

void AccumulateAddGoldManager_BC::ClearCache() {
  TableCache.Clear();
  RecordCache.Clear();
}
