#pragma once

class AccountManager;

// The friends' battle helpers of one login.
// Owned by the account root it is made with. Main thread only.
class FriendFightHelpManager {
 public:
  explicit FriendFightHelpManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
};
