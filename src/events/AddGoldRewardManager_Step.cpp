/*
 * Caches the stepped event's table and record and claims one reward of a step. Queries answer from
 * a cache or fill it from the reply. A granted claim writes its choice into the cached record
 * under the step key, the same text the request sends as the target.
 */
#include "events/AddGoldRewardManager_Step.h"

#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"

#include <utility>

namespace {

constexpr std::string_view kService = "AddGoldRewardManager_Step";

}  // namespace

AddGoldRewardManager_Step::AddGoldRewardManager_Step(::AccountManager* inAccountManager)
    : AccountManager(inAccountManager) {}

::AccountData* AddGoldRewardManager_Step::AccountData() const {
  return AccountManager ? AccountManager->AccountData.get() : nullptr;
}

void AddGoldRewardManager_Step::QueryTable(std::function<void(std::shared_ptr<::AddGoldRewardTable_Step>)> inCallback) {
  _Table.Query(AccountManager, kService, QueryTableRoute, {}, false, std::move(inCallback),
               [](::AddGoldRewardTable_Step& table) { table.SortSteps(); });
}

void AddGoldRewardManager_Step::QueryRecord(bool forceUpdate,
                                            std::function<void(std::shared_ptr<::AddGoldRewardRecord_Step>)> inCallback) {
  boost::json::object body;
  body[::AccountManager::IDKey] = AccountData() ? AccountData()->ID() : std::string();
  _Record.Query(AccountManager, kService, QueryRecordRoute, std::move(body), forceUpdate, std::move(inCallback));
}

void AddGoldRewardManager_Step::ReceiveReward(std::string inTargetValueStep, int32_t inIndexID,
                                              std::function<void(const std::vector<ItemData>*)> inCallback) {
  if (!AccountManager) {
    if (inCallback) inCallback(nullptr);
    return;
  }
  boost::json::object body;
  body[::AccountManager::IDKey] = AccountData() ? AccountData()->ID() : std::string();
  // Copied, not moved, because the mark below still needs the text as its key.
  body[TargetValueKey] = inTargetValueStep;
  body[IndexKey] = inIndexID;
  business_activity::Claim(
      *AccountManager, kService, ReceiveRewardRoute, std::move(body),
      [this, key = std::move(inTargetValueStep), inIndexID] {
        // Assigning by key keeps one choice per step: claiming reward 2 of step "3000" stores 2
        // under "3000" and replaces an earlier value. Without a cached record nothing is marked.
        if (_Record.Cache) _Record.Cache->RewardedIndexID[key] = inIndexID;
      },
      std::move(inCallback));
}

void AddGoldRewardManager_Step::ClearCache() {
  _Table.Clear();
  _Record.Clear();
}
