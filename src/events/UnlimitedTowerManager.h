#pragma once

class AccountManager;

// The endless tower of one login.
// Owned by the account root it is made with. Main thread only.
class UnlimitedTowerManager {
 public:
  explicit UnlimitedTowerManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
};
