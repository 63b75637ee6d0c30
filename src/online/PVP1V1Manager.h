#pragma once

class AccountManager;

// The one-against-one battle requests of one login.
// Owned by the account root it is made with. Main thread only.
class PVP1V1Manager {
 public:
  explicit PVP1V1Manager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
};
