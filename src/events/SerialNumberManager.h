#pragma once

class AccountManager;

// Gift-code redemption for one login.
// Owned by the account root it is made with. Main thread only.
class SerialNumberManager {
 public:
  explicit SerialNumberManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
};
