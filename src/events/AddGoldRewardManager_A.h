#pragma once

#include "events/BusinessActivityManager.h"
#include "events/model/AccumulateAddGoldData.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

class AccountManager;
struct AccountData;
struct ItemData;

// The first accumulated top-up event of one login: rows with their own
// targets, each claimed on its own. Keeps the event's table (rows by target,
// lowest first) and the player's record as the server last sent them; the
// windows and the lobby read them here and keep no copies.
// Owned by the account root it is made with. Main thread only.
class AddGoldRewardManager_A {
 public:
  static constexpr std::string_view QueryTableRoute = "AddGoldReward_A_Handler.QueryTable";
  static constexpr std::string_view QueryRecordRoute = "AddGoldReward_A_Handler.QueryRecord";
  static constexpr std::string_view ReceiveRewardRoute = "AddGoldReward_A_Handler.ReceiveReward";
  static constexpr std::string_view IndexKey = "IndexID";
  // The server's refusals of a claim; they all reach the caller as null.
  static constexpr std::string_view ErrorTimeUp = "Error_Time's Up";
  static constexpr std::string_view ErrorReward = "Error_NoRewardItem";
  static constexpr std::string_view ErrorTargetGold = "Error_TargetGold";
  static constexpr std::string_view ErrorReceived = "Error_Received";

  using TableCallback = std::function<void(std::shared_ptr<::AccumulateAddGoldTable_A>)>;
  using RecordCallback = std::function<void(std::shared_ptr<AccumulateAddGoldRecord>)>;
  using ItemsCallback = std::function<void(const std::vector<ItemData>*)>;

  explicit AddGoldRewardManager_A(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
  business_activity::CachedQuery<::AccumulateAddGoldTable_A> TableCache;
  business_activity::CachedQuery<AccumulateAddGoldRecord> RecordCache;

  ::AccountData* AccountData() const;
  const std::shared_ptr<::AccumulateAddGoldTable_A>& AccumulateAddGoldTable_A() const { return TableCache.Cache; }
  const std::shared_ptr<AccumulateAddGoldRecord>& AccumulateAddGoldRecord_A() const { return RecordCache.Cache; }

  // The cached table at once, else asked of the server; null on an error.
  void QueryAccumulateAddGoldTable_A(TableCallback inCallback);
  // The cached record at once unless forced, else asked of the server.
  void QueryAccumulateAddGoldRecord_A(bool forceUpdate, RecordCallback inCallback);
  // Claims one row. On the server's grant the row is marked claimed in the
  // cached record, the items go to the inventory and the callback gets
  // them; on a refusal it gets null and nothing changes.
  void ReceiveReward(const AccumulateAddGoldRewatdItem_A& inAddGoldData, ItemsCallback inCallback);
  // Drops the cached table and record (a new game day).
  void ClearCache();
};
