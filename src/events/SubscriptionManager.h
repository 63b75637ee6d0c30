#pragma once

class AccountManager;

// The subscription benefits of one login.
// Owned by the account root it is made with. Main thread only.
class SubscriptionManager {
 public:
  explicit SubscriptionManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
};
