#pragma once

class AccountManager;

// The first-purchase reward of one login.
// Owned by the account root it is made with. Main thread only.
class FirstAddGoldManager {
 public:
  explicit FirstAddGoldManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
};
