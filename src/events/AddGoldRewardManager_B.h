#pragma once

#include "events/AccumulateAddGoldManager_BC.h"

#include <string_view>

class AccountManager;
struct RewardItem;

// The second accumulated top-up event of one login: one target, and once it
// is reached the player picks one reward and the event is done. Keeps the
// event's table (rewards in the server's order) and the player's record as
// the server last sent them; the windows and the lobby read them here.
// Owned by the account root it is made with. Main thread only.
class AddGoldRewardManager_B : public AccumulateAddGoldManager_BC {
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

  explicit AddGoldRewardManager_B(::AccountManager* inAccountManager);

  const std::shared_ptr<AccumulateAddGoldTable_BC>& AccumulateAddGoldTable_B() const { return TableCache.Cache; }
  const std::shared_ptr<AccumulateAddGoldRecord>& AccumulateAddGoldRecord_B() const { return RecordCache.Cache; }

  // Claims the chosen reward; on a grant every reward counts as claimed.
  void ReceiveReward(const ::RewardItem& inRewardData, ItemsCallback inCallback);
};
