#pragma once

#include <cstdint>

class AccountManager;
struct PetFateData;

// The account-wide buffs of one login.
// Owned by the account root it is made with. Main thread only.
class AccountBuffManager {
 public:
  explicit AccountBuffManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;

  // The bonus of the active pet fates to the account's maximum energy. The
  // fate rows that give it arrive with the pets; until then no fate gives any.
  int32_t PetAddMaxHP(const PetFateData& inPetFateData) const;
};
