#pragma once

#include <memory>

class AccountManager;
struct PetSendEnergyTable;

// The hourly energy gift of one login.
// Owned by the account root it is made with. Main thread only.
class PetSendEnergyManager {
 public:
  explicit PetSendEnergyManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
  // The hourly gift's table; none until it is loaded.
  std::shared_ptr<const ::PetSendEnergyTable> PetSendEnergyTable;
};
