#include "events/AddGoldRewardManager_C.h"

#include "startup/AccountManager.h"

namespace {

constexpr std::string_view kService = "AddGoldRewardManager_C";

}  // namespace

AddGoldRewardManager_C::AddGoldRewardManager_C(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

::AccountData* AddGoldRewardManager_C::AccountData() const {
  return AccountManager ? AccountManager->AccountData.get() : nullptr;
}

void AddGoldRewardManager_C::QueryTable(TableCallback inCallback) {
  TableCache.Query(AccountManager, kService, QueryTableRoute, {}, false, std::move(inCallback));
}

void AddGoldRewardManager_C::QueryRecord(bool forceUpdate, RecordCallback inCallback) {
  boost::json::object body;
  body[::AccountManager::IDKey] = AccountData() ? AccountData()->ID() : std::string();
  RecordCache.Query(AccountManager, kService, QueryRecordRoute, std::move(body), forceUpdate, std::move(inCallback));
}

void AddGoldRewardManager_C::ReceiveReward(ItemsCallback inCallback) {
  if (!AccountManager) {
    if (inCallback) inCallback(nullptr);
    return;
  }
  boost::json::object body;
  body[::AccountManager::IDKey] = AccountData() ? AccountData()->ID() : std::string();
  business_activity::Claim(
      *AccountManager, kService, ReceiveRewardRoute, std::move(body),
      [this] {
        if (!RecordCache.Cache || !TableCache.Cache) return;
        for (const ::RewardItem& reward : TableCache.Cache->AllRewardItems)
          RecordCache.Cache->RewardedIndexID.push_back(reward.IndexID);
      },
      std::move(inCallback));
}

void AddGoldRewardManager_C::ClearCache() {
  TableCache.Clear();
  RecordCache.Clear();
}
