#pragma once

class AccountManager;

// The game-friend requests of one login.
// Owned by the account root it is made with. Main thread only.
class FriendManager {
 public:
  explicit FriendManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
};
