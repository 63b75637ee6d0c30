#include "pets/AccountBuffManager.h"

#include "pets/model/PetFateData.h"

AccountBuffManager::AccountBuffManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

int32_t AccountBuffManager::PetAddMaxHP(const PetFateData& /*inPetFateData*/) const { return 0; }
