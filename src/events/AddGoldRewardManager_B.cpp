#include "events/AddGoldRewardManager_B.h"

#include "startup/AccountManager.h"

namespace {

constexpr std::string_view kService = "AddGoldRewardManager_B";

}  // namespace

AddGoldRewardManager_B::AddGoldRewardManager_B(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

::AccountData* AddGoldRewardManager_B::AccountData() const {
  return AccountManager ? AccountManager->AccountData.get() : nullptr;
}

void AddGoldRewardManager_B::QueryTable(TableCallback inCallback) {
  TableCache.Query(AccountManager, kService, QueryTableRoute, {}, false, std::move(inCallback));
}

void AddGoldRewardManager_B::QueryRecord(bool forceUpdate, RecordCallback inCallback) {
  boost::json::object body;
  body[::AccountManager::IDKey] = AccountData() ? AccountData()->ID() : std::string();
  RecordCache.Query(AccountManager, kService, QueryRecordRoute, std::move(body), forceUpdate, std::move(inCallback));
}

void AddGoldRewardManager_B::ReceiveReward(const ::RewardItem& inRewardData, ItemsCallback inCallback) {
  if (!AccountManager) {
    if (inCallback) inCallback(nullptr);
    return;
  }
  boost::json::object body;
  body[::AccountManager::IDKey] = AccountData() ? AccountData()->ID() : std::string();
  body[IndexKey] = inRewardData.IndexID;
  business_activity::Claim(
      *AccountManager, kService, ReceiveRewardRoute, std::move(body),
      [this] {
        if (!RecordCache.Cache || !TableCache.Cache) return;
        for (const ::RewardItem& reward : TableCache.Cache->AllRewardItems)
          RecordCache.Cache->RewardedIndexID.push_back(reward.IndexID);
      },
      std::move(inCallback));
}

void AddGoldRewardManager_B::ClearCache() {
  TableCache.Clear();
  RecordCache.Clear();
}
