/*
 * Runs the table, record and claim requests of a diamond-spend event through the business_activity
 * helpers and keeps the answers in TableCache and RecordCache. The service and handler names given
 * at construction are what tell one event from another. With the running-table flag set, a record
 * request depends on the cached table, so QueryTable has to have answered first. A granted claim
 * edits the cached record in place instead of asking for it again.
 */
#include "events/CostGoldRewardManager.h"

#include "engine/core/Log.h"
#include "net/ReplyMapping.h"
#include "startup/AccountManager.h"

#include <algorithm>
#include <optional>

// Both names are kept as string_views, so the text behind them has to outlive the object; the
// constructor at the end passes a literal and a static constant.
CostGoldRewardEvent::CostGoldRewardEvent(::AccountManager* inAccountManager, std::string_view inService,
                                         std::string_view inHandler, bool inRecordNeedsRunningTable)
    : AccountManager(inAccountManager),
      _Service(inService),
      _Handler(inHandler),
      _RecordNeedsRunningTable(inRecordNeedsRunningTable) {}

::AccountData* CostGoldRewardEvent::AccountData() const {
  return AccountManager ? AccountManager->AccountData.get() : nullptr;
}

// Joins handler and operation with a dot: "CostGoldRewardHandler" and "QueryTable" give
// "CostGoldRewardHandler.QueryTable".
std::string CostGoldRewardEvent::Route(std::string_view inOperation) const {
  return std::string(_Handler) + "." + std::string(inOperation);
}

boost::json::object CostGoldRewardEvent::AccountBody() const {
  boost::json::object body;
  body[::AccountManager::IDKey] = AccountData() ? AccountData()->ID() : std::string();
  return body;
}

void CostGoldRewardEvent::QueryTable(bool isForceUpdate, TableCallback inCallback) {
  TableCache.Query(AccountManager, _Service, Route("QueryTable"), AccountBody(), isForceUpdate, std::move(inCallback),
                   [](::CostGoldRewardTable& inTable) {
                     // Stable, so rows with the same target keep the order the server sent:
                     // targets 300, 100, 300 become 100, the first 300, then the second 300.
                     std::stable_sort(inTable.AllRewardItems.begin(), inTable.AllRewardItems.end(),
                                      [](const AccumulateCostGoldReward& a, const AccumulateCostGoldReward& b) {
                                        return a.TargetValue < b.TargetValue;
                                      });
                   });
}

void CostGoldRewardEvent::QueryRecord(bool forceUpdate, RecordCallback inCallback) {
  engine::Log::Infof("[{}] QueryRecord force={}", _Service, forceUpdate);
  // Tested before the running time, so a record that is already cached is still handed out once
  // the event's time is over.
  if (RecordCache && !forceUpdate) {
    if (inCallback) inCallback(RecordCache);
    return;
  }
  // The normal event counts per run: out of its run there is nothing to
  // ask, and the caller hears so at once instead of waiting for ever.
  const bool running = !_RecordNeedsRunningTable || (TableCache.Cache && TableCache.Cache->CheckTime());
  // With the flag set, a table that was never fetched counts as not running, and forceUpdate does
  // not get past this.
  if (!running || !AccountManager) {
    if (inCallback) inCallback(nullptr);
    return;
  }
  const std::string route = Route("QueryRecord");
  business_activity::Send(*AccountManager, _Service, route, AccountBody(),
                          [this, route, inCallback](const boost::json::object* inReply) {
                            if (!inReply) {
                              if (inCallback) inCallback(nullptr);
                              return;
                            }
                            std::optional<::CostGoldRewardRecord> record =
                                MapReply<::CostGoldRewardRecord>(*inReply, _Service, route);
                            // A new object takes the old one's place, so a caller still holding
                            // the earlier record does not see it change.
                            RecordCache = std::make_shared<::CostGoldRewardRecord>(
                                record ? std::move(*record) : ::CostGoldRewardRecord{});
                            if (inCallback) inCallback(RecordCache);
                          });
}

void CostGoldRewardEvent::Receive(const AccumulateCostGoldReward& inRow, ItemsCallback inCallback) {
  if (!AccountManager) {
    if (inCallback) inCallback(nullptr);
    return;
  }
  // Copied out now because inRow is only a reference and the grant is handled in a later callback.
  const int32_t index = inRow.RewardItem.IndexID;
  boost::json::object body = AccountBody();
  body[IndexKey] = index;
  business_activity::Claim(
      *AccountManager, _Service, Route("ReceiveReward"), std::move(body),
      [this, index] {
        // Looks at RecordCache when the grant comes, not when the claim was sent; whoever shares
        // that record sees the new index too.
        if (RecordCache) RecordCache->RewardedIndexID.push_back(index);
      },
      std::move(inCallback));
}

void CostGoldRewardEvent::ClearCache() {
  TableCache.Clear();
  RecordCache.reset();
}

CostGoldRewardManager::CostGoldRewardManager(::AccountManager* inAccountManager)
    : CostGoldRewardEvent(inAccountManager, "CostGoldRewardManager", Handler, true) {}
