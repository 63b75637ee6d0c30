#pragma once

class AccountManager;

// The rewarded-video advertisements of one login.
// Owned by the account root it is made with. Main thread only.
class AdModManager {
 public:
  explicit AdModManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
};
