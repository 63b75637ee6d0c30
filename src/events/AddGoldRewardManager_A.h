#pragma once

class AccountManager;

// The first diamond-purchase reward event of one login.
// Owned by the account root it is made with. Main thread only.
class AddGoldRewardManager_A {
 public:
  explicit AddGoldRewardManager_A(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
};
