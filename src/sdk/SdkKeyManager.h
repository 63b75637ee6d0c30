#pragma once

class AccountManager;

// The publisher SDK keys of one login, asked for as soon as it is made (by
// the login bulletin request).
// Owned by the account root it is made with. Main thread only.
class SdkKeyManager {
 public:
  // The key request arrives with the publisher integration; until then the
  // ask is only noted.
  explicit SdkKeyManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
};
