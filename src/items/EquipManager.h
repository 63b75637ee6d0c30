#pragma once

class AccountManager;

// The equipment requests of one login: fitting, levelling and class-up.
// Owned by the account root it is made with. Main thread only.
class EquipManager {
 public:
  explicit EquipManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
};
