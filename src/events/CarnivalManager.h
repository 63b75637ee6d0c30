#pragma once

class AccountManager;

// The carnival of one login.
// Owned by the account root it is made with. Main thread only.
class CarnivalManager {
 public:
  explicit CarnivalManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
};
