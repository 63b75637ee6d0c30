#pragma once

#include "events/BusinessActivityManager.h"
#include "events/model/CostGoldRewardData.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class AccountManager;
struct AccountData;
struct ItemData;

// What the normal and the new-account diamond-spend events share: the
// cached table (rows by target, lowest first) and record, their queries and
// the claim. Each event names its own routes; the normal one also asks for
// its record only while its table is cached and running.
// Owned by the account root it is made with. Main thread only.
class CostGoldRewardEvent {
 public:
  static constexpr std::string_view IndexKey = "IndexID";
  // The server's refusals of a claim; they all reach the caller as null.
  static constexpr std::string_view ErrorVersion = "Error_Version";
  static constexpr std::string_view ErrorReward = "Error_NoRewardItem";
  static constexpr std::string_view ErrorTargetGold = "Error_TargetGold";
  static constexpr std::string_view ErrorReceived = "Error_Received";

  using TableCallback = std::function<void(std::shared_ptr<::CostGoldRewardTable>)>;
  using RecordCallback = std::function<void(std::shared_ptr<::CostGoldRewardRecord>)>;
  using ItemsCallback = std::function<void(const std::vector<ItemData>*)>;

  ::AccountManager* AccountManager = nullptr;
  business_activity::CachedQuery<::CostGoldRewardTable> TableCache;
  std::shared_ptr<::CostGoldRewardRecord> RecordCache;

  ::AccountData* AccountData() const;
  const std::shared_ptr<::CostGoldRewardTable>& CostGoldRewardTable() const { return TableCache.Cache; }
  const std::shared_ptr<::CostGoldRewardRecord>& CostGoldRewardRecord() const { return RecordCache; }

  // The cached table at once unless forced, else asked of the server; null
  // on an error or an empty reply, the cache kept.
  void QueryTable(bool isForceUpdate, TableCallback inCallback);
  // The cached record at once unless forced, else asked of the server: a
  // reply that does not map counts as a record with nothing spent. Null on
  // an error or an empty reply, the cache kept.
  void QueryRecord(bool forceUpdate, RecordCallback inCallback = {});
  // Claims a row. On the server's grant the row is marked in the cached
  // record (when there is one: else the next query brings the server's
  // list), the items go to the inventory and the callback gets them; null
  // on a refusal.
  void Receive(const AccumulateCostGoldReward& inRow, ItemsCallback inCallback);
  // Drops the cached table and record (a new game day).
  void ClearCache();

 protected:
  CostGoldRewardEvent(::AccountManager* inAccountManager, std::string_view inService, std::string_view inHandler,
                      bool inRecordNeedsRunningTable);

 private:
  std::string Route(std::string_view inOperation) const;
  boost::json::object AccountBody() const;

  std::string_view _Service;
  std::string_view _Handler;
  bool _RecordNeedsRunningTable = false;
};

// The diamond-spend reward event of accounts past the new-account window
// (and of every account while the new-account event is off).
class CostGoldRewardManager : public CostGoldRewardEvent {
 public:
  static constexpr std::string_view Handler = "CostGoldRewardHandler";

  explicit CostGoldRewardManager(::AccountManager* inAccountManager);
};
