#pragma once

#include "pets/model/PetFateData.h"

class AccountManager;

// The pet fates of one login.
// Owned by the account root it is made with. Main thread only.
class PetFateManager {
 public:
  explicit PetFateManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;

  // The active pet fates; with isUpdate they are first worked out again
  // from every owned pet.
  const PetFateData& GetPetFateData(bool isUpdate);

 private:
  PetFateData m_PetFateData;
};
