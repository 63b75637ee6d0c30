#pragma once

#include "events/BusinessActivityManager.h"
#include "events/model/AddGoldRewardTable_Step.h"
#include "items/model/ItemData.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class AccountManager;
struct AccountData;

// The stepped top-up event of one login: its table (steps by target, lowest
// first) and the player's record, each cached until a day change drops them,
// and the claim of one reward per reached step.
// Owned by the account root it is made with; its requests are dropped once
// the root is gone. Main thread only.
class AddGoldRewardManager_Step {
 public:
  static constexpr std::string_view TargetValueKey = "TargetValue";
  static constexpr std::string_view IndexKey = "IndexID";
  // Declared with the keys; never sent.
  static constexpr std::string_view ItemKey = "Item";
  // The server's refusals of a claim; the client does not branch on them.
  static constexpr std::string_view ErrorData = "Error_Data";
  static constexpr std::string_view ErrorReward = "Error_NoRewardItem";
  static constexpr std::string_view ErrorTargetGold = "Error_TargetGold";
  static constexpr std::string_view ErrorReceived = "Error_Received";

  static constexpr std::string_view QueryTableRoute = "AddGoldReward_Step_Handler.QueryTable";
  static constexpr std::string_view QueryRecordRoute = "AddGoldReward_Step_Handler.QueryRecord";
  static constexpr std::string_view ReceiveRewardRoute = "AddGoldReward_Step_Handler.ReceiveReward";

  explicit AddGoldRewardManager_Step(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;

  ::AccountData* AccountData() const;
  // The cached answers; null until the first successful query.
  const std::shared_ptr<::AddGoldRewardTable_Step>& AddGoldRewardTable_Step() const { return _Table.Cache; }
  const std::shared_ptr<::AddGoldRewardRecord_Step>& AddGoldRewardRecord_Step() const { return _Record.Cache; }

  // The cached table at once, else asked of the server; null on an error.
  void QueryTable(std::function<void(std::shared_ptr<::AddGoldRewardTable_Step>)> inCallback);
  // The cached record at once unless forced, else asked; null on an error.
  void QueryRecord(bool forceUpdate, std::function<void(std::shared_ptr<::AddGoldRewardRecord_Step>)> inCallback);
  // Claims the reward inIndexID of the step inTargetValueStep (its step
  // key); on success the cached record holds the choice and the items are
  // in the inventory. Null when the claim failed or was refused.
  void ReceiveReward(std::string inTargetValueStep, int32_t inIndexID,
                     std::function<void(const std::vector<ItemData>*)> inCallback);
  // Forgets the table and the record, so that the next query asks again.
  void ClearCache();

 private:
  business_activity::CachedQuery<::AddGoldRewardTable_Step> _Table;
  business_activity::CachedQuery<::AddGoldRewardRecord_Step> _Record;
};
