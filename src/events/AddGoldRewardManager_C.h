#pragma once

class AccountManager;

// The third diamond-purchase reward event of one login.
// Owned by the account root it is made with. Main thread only.
class AddGoldRewardManager_C {
 public:
  explicit AddGoldRewardManager_C(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
};
