#pragma once

class AccountManager;

// The diamond-purchase ranking event of one login.
// Owned by the account root it is made with. Main thread only.
class AddGoldRankManager {
 public:
  explicit AddGoldRankManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
};
