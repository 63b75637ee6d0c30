#pragma once

class AccountManager;

// The store and summon requests of one login.
// Owned by the account root it is made with. Main thread only.
class StoreManager {
 public:
  explicit StoreManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
};
