#pragma once

class AccountManager;

// The growth plan of one login.
// Owned by the account root it is made with. Main thread only.
class GrowthPlanManager {
 public:
  explicit GrowthPlanManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
};
