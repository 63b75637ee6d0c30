#pragma once

class AccountManager;

// The star-chart requests of one login.
// Owned by the account root it is made with. Main thread only.
class StarManager {
 public:
  explicit StarManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
};
