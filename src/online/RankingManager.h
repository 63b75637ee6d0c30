#pragma once

class AccountManager;

// The leaderboards of one login.
// Owned by the account root it is made with. Main thread only.
class RankingManager {
 public:
  explicit RankingManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
};
