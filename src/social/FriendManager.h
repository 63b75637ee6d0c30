#pragma once

#include <functional>

class AccountManager;

// The game-friend requests of one login.
// Owned by the account root it is made with. Main thread only.
class FriendManager {
 public:
  explicit FriendManager(::AccountManager* inAccountManager);
  virtual ~FriendManager() = default;

  ::AccountManager* AccountManager = nullptr;

  // "FriendHandler.QueryGameFriends". Friends come with the social work;
  // until then the answer is a failure, at once.
  virtual void QueryGameFriends(std::function<void(bool)> inCallback);
};
