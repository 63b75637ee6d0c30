/*
 * Answers queries for the event's table and the player's record from two caches, and claims single
 * rows. A reply that maps fills its cache, and a granted claim then adds to the cached record
 * without asking for it again. The reply callbacks hold this, so the manager has to live as long
 * as its root.
 */
#include "events/AddGoldRewardManager_A.h"

#include "startup/AccountManager.h"

#include <algorithm>

namespace {

constexpr std::string_view kService = "AddGoldRewardManager_A";

}  // namespace

AddGoldRewardManager_A::AddGoldRewardManager_A(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

::AccountData* AddGoldRewardManager_A::AccountData() const {
  return AccountManager ? AccountManager->AccountData.get() : nullptr;
}

void AddGoldRewardManager_A::QueryAccumulateAddGoldTable_A(TableCallback inCallback) {
  TableCache.Query(AccountManager, kService, QueryTableRoute, {}, false, std::move(inCallback),
                   [](::AccumulateAddGoldTable_A& inTable) {
                     // The stable sort keeps the server's order among equal targets: 300, 100, 300
                     // becomes 100, 300, 300 with the first 300 still ahead. It runs before the
                     // table is cached.
                     std::stable_sort(inTable.AllRewardItems.begin(), inTable.AllRewardItems.end(),
                                      [](const AccumulateAddGoldRewatdItem_A& a, const AccumulateAddGoldRewatdItem_A& b) {
                                        return a.TargetValue < b.TargetValue;
                                      });
                   });
}

void AddGoldRewardManager_A::QueryAccumulateAddGoldRecord_A(bool forceUpdate, RecordCallback inCallback) {
  boost::json::object body;
  body[::AccountManager::IDKey] = AccountData() ? AccountData()->ID() : std::string();
  RecordCache.Query(AccountManager, kService, QueryRecordRoute, std::move(body), forceUpdate, std::move(inCallback));
}

void AddGoldRewardManager_A::ReceiveReward(const AccumulateAddGoldRewatdItem_A& inAddGoldData, ItemsCallback inCallback) {
  if (!AccountManager) {
    if (inCallback) inCallback(nullptr);
    return;
  }
  // Copied out because the caller's row may be gone when the reply comes.
  const int32_t index = inAddGoldData.RewardItem.IndexID;
  boost::json::object body;
  body[::AccountManager::IDKey] = AccountData() ? AccountData()->ID() : std::string();
  body[IndexKey] = index;
  // The mark runs before the callback, which therefore already finds the row claimed in a cached
  // record.
  business_activity::Claim(
      *AccountManager, kService, ReceiveRewardRoute, std::move(body),
      [this, index] {
        // Without a cached record the next query brings the server's list.
        if (RecordCache.Cache) RecordCache.Cache->RewardedIndexID.push_back(index);
      },
      std::move(inCallback));
}

void AddGoldRewardManager_A::ClearCache() {
  TableCache.Clear();
  RecordCache.Clear();
}
