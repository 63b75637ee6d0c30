#pragma once

class AccountManager;

// The mail requests of one login.
// Owned by the account root it is made with. Main thread only.
class MailManager {
 public:
  explicit MailManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
};
