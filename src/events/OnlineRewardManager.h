#pragma once

#include "events/model/OnlineRewardData.h"
#include "items/model/ItemData.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class AccountManager;
struct AccountData;

// The online-time rewards of one login, regular and new-account: the
// current table of each type (re-asked at a new game day) and the records
// by table run, kept for the whole login and replaced only by claims.
// Owned by the account root it is made with. Main thread only.
class OnlineRewardManager {
 public:
  enum class eLoginRewardType : int { OnlineReward = 0, OnlineReward_NewAccount = 1 };

  static constexpr std::string_view Handler = "OnlineRewardHandler";
  static constexpr std::string_view TableIDKey = "TableID";
  // Declared with the routes; no reply is compared with them.
  static constexpr std::string_view Error_NoComplated = "Error_NoComplated";
  static constexpr std::string_view Error_Rewarded = "Error_Rewarded";
  static constexpr std::string_view Error_Finish = "Error_RewardFinish";
  static constexpr std::string_view Error_Time = "Error_Time";
  static constexpr std::string_view Error_NoData = "Error_NoData";

  // The type's feature id: "140", "139", empty for any other value.
  static std::string_view VersionID(eLoginRewardType inType);

  explicit OnlineRewardManager(::AccountManager* inAccountManager);

  std::shared_ptr<::OnlineRewardTable> OnlineRewardTable;
  std::shared_ptr<::OnlineRewardTable> OnlineRewardTable_NewAccount;
  std::map<std::string, std::shared_ptr<::OnlineRewardRecord>, std::less<>> OnlineRewardRecordMap;
  ::AccountManager* AccountManager = nullptr;

  ::AccountData* AccountData() const;
  // The type's cache slot.
  std::shared_ptr<::OnlineRewardTable>& TableOf(eLoginRewardType inType);
  // The record of that run, or null.
  std::shared_ptr<::OnlineRewardRecord> RecordOf(std::string_view inTableID) const;

  // The cached table at once, else the last table of the reply inside its
  // time window; none in time stores null (the next query asks again). Null
  // on an error, the slot kept.
  void QueryTable(eLoginRewardType inType, std::function<void(std::shared_ptr<::OnlineRewardTable>)> inCallback);
  // The kept record of the run at once, else asked of the server; a new
  // record is kept under its own TableID unless one is there already.
  void QueryRecord(eLoginRewardType inType, std::string_view inTableID,
                   std::function<void(std::shared_ptr<::OnlineRewardRecord>)> inCallback);
  // Claims the current step: the granted items go to the inventory, a kept
  // record of that run is replaced, the callback gets the items; null on a
  // refusal.
  void ReceiveReward(eLoginRewardType inType, std::string_view inTableID,
                     std::function<void(const std::vector<ItemData>*)> inCallback);
  // A new game day: both tables are asked again, the records stay.
  void ClearCache();

 private:
  std::string Route(eLoginRewardType inType, std::string_view inOperation) const;
  boost::json::object Body(std::string_view inTableID) const;
};
