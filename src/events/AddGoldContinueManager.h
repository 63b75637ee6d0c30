#pragma once

class AccountManager;

// The consecutive-purchase reward event of one login.
// Owned by the account root it is made with. Main thread only.
class AddGoldContinueManager {
 public:
  explicit AddGoldContinueManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
};
