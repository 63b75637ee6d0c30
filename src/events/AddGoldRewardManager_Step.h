#pragma once

class AccountManager;

// The stepped diamond-purchase reward event of one login.
// Owned by the account root it is made with. Main thread only.
class AddGoldRewardManager_Step {
 public:
  explicit AddGoldRewardManager_Step(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
};
