#pragma once

class AccountManager;

// The second diamond-purchase reward event of one login.
// Owned by the account root it is made with. Main thread only.
class AddGoldRewardManager_B {
 public:
  explicit AddGoldRewardManager_B(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
};
