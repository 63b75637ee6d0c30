#pragma once

class AccountManager;

// The month-card benefits of one login.
// Owned by the account root it is made with. Main thread only.
class MonthCardManager {
 public:
  explicit MonthCardManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
};
