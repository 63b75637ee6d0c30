#pragma once

class AccountManager;

// The GM console's requests for one login.
// Owned by the account root it is made with. Main thread only.
class GmManager {
 public:
  explicit GmManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
};
