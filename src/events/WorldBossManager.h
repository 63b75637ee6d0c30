#pragma once

class AccountManager;

// The world boss mode of one login.
// Owned by the account root it is made with. Main thread only.
class WorldBossManager {
 public:
  explicit WorldBossManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
};
