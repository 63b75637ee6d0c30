#pragma once

class AccountManager;

// The lucky-draw wheel of one login.
// Owned by the account root it is made with. Main thread only.
class LittleMaryManager {
 public:
  explicit LittleMaryManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
};
