#pragma once

class AccountManager;

// The abyss mode of one login.
// Owned by the account root it is made with. Main thread only.
class AbyssManager {
 public:
  explicit AbyssManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
};
