#pragma once

class AccountManager;

// The hourly energy gift of one login.
// Owned by the account root it is made with. Main thread only.
class PetSendEnergyManager {
 public:
  explicit PetSendEnergyManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
};
