#pragma once

#include "events/AccumulateAddGoldManager_BC.h"

#include <string_view>

class AccountManager;

// The third accumulated top-up event of one login: one target, and once it
// is reached one claim pays every reward and the event is done. Keeps the
// event's table (rewards in the server's order) and the player's record as
// the server last sent them; the windows and the lobby read them here.
// Owned by the account root it is made with. Main thread only.
class AddGoldRewardManager_C : public AccumulateAddGoldManager_BC {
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

  explicit AddGoldRewardManager_C(::AccountManager* inAccountManager);

  const std::shared_ptr<AccumulateAddGoldTable_BC>& AccumulateAddGoldTable_C() const { return TableCache.Cache; }
  const std::shared_ptr<AccumulateAddGoldRecord>& AccumulateAddGoldRecord_C() const { return RecordCache.Cache; }

  // Claims every reward at once.
  void ReceiveReward(ItemsCallback inCallback);
};
