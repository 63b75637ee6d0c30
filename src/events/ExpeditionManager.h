#pragma once

class AccountManager;

// The expedition mode of one login.
// Owned by the account root it is made with. Main thread only.
class ExpeditionManager {
 public:
  explicit ExpeditionManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
};
