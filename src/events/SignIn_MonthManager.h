#pragma once

class AccountManager;

// The monthly sign-in of one login.
// Owned by the account root it is made with. Main thread only.
class SignIn_MonthManager {
 public:
  explicit SignIn_MonthManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
};
