#pragma once

class AccountManager;

// The gem requests of one login.
// Owned by the account root it is made with. Main thread only.
class GemManager {
 public:
  explicit GemManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
};
