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
struct RewardItem;

// The second accumulated top-up event of one login: one target, and once it
// is reached the player picks one reward and the event is done. Keeps the
// event's table (rewards in the server's order) and the player's record as
// the server last sent them; the windows and the lobby read them here.
// Owned by the account root it is made with. Main thread only.
class AddGoldRewardManager_B {
 public:
  static constexpr std::string_view QueryTableRoute = "AddGoldReward_B_Handler.QueryTable";
  static constexpr std::string_view QueryRecordRoute = "AddGoldReward_B_Handler.QueryRecord";
  static constexpr std::string_view ReceiveRewardRoute = "AddGoldReward_B_Handler.ReceiveReward";
  static constexpr std::string_view IndexKey = "IndexID";
  // The server's refusals of a claim; they all reach the caller as null.
  static constexpr std::string_view ErrorSetting = "Error_NoTable";
  static constexpr std::string_view ErrorReward = "Error_NoRewardItem";
  static constexpr std::string_view ErrorTargetGold = "Error_TargetGold";
  static constexpr std::string_view ErrorReceived = "Error_Received";

  using TableCallback = std::function<void(std::shared_ptr<AccumulateAddGoldTable_BC>)>;
  using RecordCallback = std::function<void(std::shared_ptr<AccumulateAddGoldRecord>)>;
  using ItemsCallback = std::function<void(const std::vector<ItemData>*)>;

  explicit AddGoldRewardManager_B(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
  business_activity::CachedQuery<AccumulateAddGoldTable_BC> TableCache;
  business_activity::CachedQuery<AccumulateAddGoldRecord> RecordCache;

  ::AccountData* AccountData() const;
  const std::shared_ptr<AccumulateAddGoldTable_BC>& AccumulateAddGoldTable_B() const { return TableCache.Cache; }
  const std::shared_ptr<AccumulateAddGoldRecord>& AccumulateAddGoldRecord_B() const { return RecordCache.Cache; }

  // The cached table at once, else asked of the server; null on an error.
  void QueryTable(TableCallback inCallback);
  // The cached record at once unless forced, else asked of the server.
  void QueryRecord(bool forceUpdate, RecordCallback inCallback);
  // Claims the chosen reward. On the server's grant every reward of the
  // cached table is marked claimed (the event pays once), the items go to
  // the inventory and the callback gets them; on a refusal it gets null and
  // nothing changes.
  void ReceiveReward(const ::RewardItem& inRewardData, ItemsCallback inCallback);
  // Drops the cached table and record (a new game day).
  void ClearCache();
};
