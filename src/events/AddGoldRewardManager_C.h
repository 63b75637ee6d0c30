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

// The third accumulated top-up event of one login: one target, and once it
// is reached one claim pays every reward and the event is done. Keeps the
// event's table (rewards in the server's order) and the player's record as
// the server last sent them; the windows and the lobby read them here.
// Owned by the account root it is made with. Main thread only.
class AddGoldRewardManager_C {
 public:
  static constexpr std::string_view QueryTableRoute = "AddGoldReward_C_Handler.QueryTable";
  static constexpr std::string_view QueryRecordRoute = "AddGoldReward_C_Handler.QueryRecord";
  static constexpr std::string_view ReceiveRewardRoute = "AddGoldReward_C_Handler.ReceiveReward";
  // Declared beside the server's keys; the claim names no reward.
  static constexpr std::string_view ItemKey = "Item";
  // The server's refusals of a claim; they all reach the caller as null.
  static constexpr std::string_view ErrorReward = "Error_NoRewardItem";
  static constexpr std::string_view ErrorTargetGold = "Error_TargetGold";
  static constexpr std::string_view ErrorReceived = "Error_Received";

  using TableCallback = std::function<void(std::shared_ptr<AccumulateAddGoldTable_BC>)>;
  using RecordCallback = std::function<void(std::shared_ptr<AccumulateAddGoldRecord>)>;
  using ItemsCallback = std::function<void(const std::vector<ItemData>*)>;

  explicit AddGoldRewardManager_C(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
  business_activity::CachedQuery<AccumulateAddGoldTable_BC> TableCache;
  business_activity::CachedQuery<AccumulateAddGoldRecord> RecordCache;

  ::AccountData* AccountData() const;
  const std::shared_ptr<AccumulateAddGoldTable_BC>& AccumulateAddGoldTable_C() const { return TableCache.Cache; }
  const std::shared_ptr<AccumulateAddGoldRecord>& AccumulateAddGoldRecord_C() const { return RecordCache.Cache; }

  // The cached table at once, else asked of the server; null on an error.
  void QueryTable(TableCallback inCallback);
  // The cached record at once unless forced, else asked of the server.
  void QueryRecord(bool forceUpdate, RecordCallback inCallback);
  // Claims every reward at once. On the server's grant each of them is
  // marked claimed in the cached record, the items go to the inventory and
  // the callback gets them; on a refusal it gets null and nothing changes.
  void ReceiveReward(ItemsCallback inCallback);
  // Drops the cached table and record (a new game day).
  void ClearCache();
};
