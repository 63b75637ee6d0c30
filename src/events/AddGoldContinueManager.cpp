/*
 * Fetches the event's table and the player's record through two cached queries, and sends claims
 * that update the cached record in place. The table comes first: its id goes into the record
 * request, which is held back while no table is cached. RewardCheck stands apart from this state
 * and judges a row from its arguments alone.
 */
#include "events/AddGoldContinueManager.h"

#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"

#include <algorithm>
#include <utility>

namespace {

constexpr std::string_view kService = "AddGoldContinueManager";

}  // namespace

AddGoldContinueManager::AddGoldContinueManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

::AccountData* AddGoldContinueManager::AccountData() const {
  // Null without a root, and also while the root holds no account data.
  return AccountManager ? AccountManager->AccountData.get() : nullptr;
}

void AddGoldContinueManager::QueryTable(std::function<void(std::shared_ptr<AddGoldContinueTable>)> inCallback) {
  _Table.Query(AccountManager, kService, QueryTableRoute, {}, false, std::move(inCallback));
}

void AddGoldContinueManager::QueryRecord(bool forceUpdate,
                                         std::function<void(std::shared_ptr<AddGoldContinueRecord>)> inCallback) {
  boost::json::object body;
  // The body is built before Query tests the guard passed below, so the cache needs its own null
  // check here.
  if (_Table.Cache) body[BusinessActivityManager::TableIDKey] = _Table.Cache->_id;
  _Record.Query(AccountManager, kService, QueryRecordRoute, std::move(body), forceUpdate, std::move(inCallback), {},
                [this] { return _Table.Cache != nullptr; });
}

void AddGoldContinueManager::Receive(std::string inID, std::function<void(const std::vector<ItemData>*)> inCallback) {
  if (!AccountManager) {
    if (inCallback) inCallback(nullptr);
    return;
  }
  boost::json::object body;
  // Copied, because the capture below moves inID away.
  body[IDKey] = inID;
  business_activity::Claim(
      *AccountManager, kService, ReceiveRoute, std::move(body),
      [this, id = std::move(inID)] {
        // With no record cached there is nothing to mark. A repeated claim does not list the row
        // twice.
        if (_Record.Cache && !_Record.Cache->IsRewarded(id)) _Record.Cache->RewardedIDs.push_back(id);
      },
      std::move(inCallback));
}

void AddGoldContinueManager::ClearCache() {
  _Table.Clear();
  _Record.Clear();
}

std::string_view AddGoldContinueManager::RewardCheck(std::string_view inID, const AddGoldContinueTable& inTable,
                                                     const AddGoldContinueRecord& inRecord) {
  if (inRecord.IsRewarded(inID)) return Error_Rewarded;
  auto row = std::find_if(inTable.Settings.begin(), inTable.Settings.end(),
                          [inID](const AddGoldContinueData& data) { return data.ID == inID; });
  if (row == inTable.Settings.end()) return Error_Data;
  // A larger day counts too: amounts of 500, 800 and 100 give two days for a target of 500 and
  // three for 100.
  const auto days = std::count_if(inRecord.DayOfGolds.begin(), inRecord.DayOfGolds.end(),
                                  [&](const auto& entry) { return entry.second >= row->TargetGold; });
  return days >= row->Day ? std::string_view() : Error_AddGoldDay;
}
