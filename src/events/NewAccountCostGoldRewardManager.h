#pragma once

#include "events/CostGoldRewardManager.h"

#include <string_view>

class AccountManager;

// The diamond-spend reward event of accounts inside the new-account window.
// Its record is asked for whenever the cache is empty or a refresh is forced.
// Owned by the account root it is made with. Main thread only.
class NewAccountCostGoldRewardManager : public CostGoldRewardEvent {
 public:
  static constexpr std::string_view Handler = "NewAccountCostGoldRewardHandler";

  explicit NewAccountCostGoldRewardManager(::AccountManager* inAccountManager);
};
