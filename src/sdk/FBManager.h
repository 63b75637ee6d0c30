#pragma once

class AccountManager;

// The social-network friends and invites of one login.
// Owned by the account root it is made with. Main thread only.
class FBManager {
 public:
  explicit FBManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
};
