#pragma once

class AccountManager;

// The publisher and advertising ids of one login.
// Owned by the account root it is made with. Main thread only.
class SdkManager {
 public:
  explicit SdkManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
};
