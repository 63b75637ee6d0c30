#include "pets/PetFateManager.h"

#include "items/ItemManager.h"
#include "items/model/ItemData.h"
#include "startup/AccountManager.h"

#include <vector>

PetFateManager::PetFateManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

const PetFateData& PetFateManager::GetPetFateData(bool isUpdate) {
  if (isUpdate && AccountManager && AccountManager->ItemManager) {
    const ItemManager::ItemList all = AccountManager->ItemManager->GetAllPet();
    const std::vector<const ItemData*> pets(all.begin(), all.end());
    m_PetFateData = PetFateData::RefreshPetFate(pets);
  }
  return m_PetFateData;
}
