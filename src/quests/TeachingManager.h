#pragma once

class AccountManager;

// The saved tutorial progress of one login.
// Owned by the account root it is made with. Main thread only.
class TeachingManager {
 public:
  explicit TeachingManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
};
