#pragma once

class AccountManager;

// The account-wide buffs of one login.
// Owned by the account root it is made with. Main thread only.
class AccountBuffManager {
 public:
  explicit AccountBuffManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
};
