#pragma once

class AccountManager;

// The server's business events for one login.
// Owned by the account root it is made with. Main thread only.
class BusinessActivityManager {
 public:
  explicit BusinessActivityManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
};
