#pragma once

class AccountManager;

// The lucky-cat draw of one login.
// Owned by the account root it is made with. Main thread only.
class LuckyCatManager {
 public:
  explicit LuckyCatManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
};
