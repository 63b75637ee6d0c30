#pragma once

class AccountManager;

// The rune requests of one login.
// Owned by the account root it is made with. Main thread only.
class RuneManager {
 public:
  explicit RuneManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
};
