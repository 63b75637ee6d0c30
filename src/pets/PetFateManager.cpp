/*
 * Builds the fate record from the owned pets, or from an empty list when no item manager is
 * reachable. Each rebuild frees the old record, so a reference returned earlier must not be kept
 * across an update.
 */
#include "pets/PetFateManager.h"

#include "items/ItemManager.h"
#include "items/model/ItemData.h"
#include "startup/AccountManager.h"

#include <vector>

PetFateManager::PetFateManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

const PetFateData& PetFateManager::GetPetFateData(bool isUpdate) {
  if (!_PetFateData || isUpdate) {
    std::vector<const ItemData*> pets;
    ItemManager::ItemList all;
    if (AccountManager && AccountManager->ItemManager) {
      all = AccountManager->ItemManager->GetAllPet();
      pets.assign(all.begin(), all.end());
    }
    _PetFateData = std::make_unique<PetFateData>(RefreshPetFate(pets));
  }
  return *_PetFateData;
}
