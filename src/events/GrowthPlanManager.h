#pragma once

#include <functional>

class AccountManager;

// The growth plan of one login.
// Owned by the account root it is made with. Main thread only.
class GrowthPlanManager {
 public:
  explicit GrowthPlanManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;

  // Fetches the growth-plan record; the callback says whether it arrived.
  // The request arrives with the plan's screens; until then the call is
  // noted and answered at once with false.
  void QueryRecord(std::function<void(bool)> inCallback);
  int QueryRecordCount = 0;
};
