#pragma once

class AccountManager;

// The online-time rewards of one login.
// Owned by the account root it is made with. Main thread only.
class OnlineRewardManager {
 public:
  explicit OnlineRewardManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
};
