#pragma once

class AccountManager;

// The backpack of one login.
// Owned by the account root it is made with. Main thread only.
class BackpackManager {
 public:
  explicit BackpackManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
};
