#pragma once

class AccountManager;

// The stage requests of one login: entering, ending and sweeping stages.
// Owned by the account root it is made with. Main thread only.
class StageManager {
 public:
  explicit StageManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
};
