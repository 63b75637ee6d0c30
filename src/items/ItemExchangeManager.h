#pragma once

class AccountManager;

// The item exchange of one login.
// Owned by the account root it is made with. Main thread only.
class ItemExchangeManager {
 public:
  explicit ItemExchangeManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
};
