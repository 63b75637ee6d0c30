#pragma once

class AccountManager;

// The asynchronous AI battles of one login.
// Owned by the account root it is made with. Main thread only.
class AIPVPManager {
 public:
  explicit AIPVPManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
};
