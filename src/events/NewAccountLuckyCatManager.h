#pragma once

class AccountManager;

// The new-account lucky-cat draw of one login.
// Owned by the account root it is made with. Main thread only.
class NewAccountLuckyCatManager {
 public:
  explicit NewAccountLuckyCatManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
};
