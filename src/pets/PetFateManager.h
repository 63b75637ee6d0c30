#pragma once

class AccountManager;

// The pet fates of one login.
// Owned by the account root it is made with. Main thread only.
class PetFateManager {
 public:
  explicit PetFateManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
};
