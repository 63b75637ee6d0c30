#include "pets/PetFateManager.h"

#include "items/ItemManager.h"
#include "items/model/ItemData.h"
#include "startup/AccountManager.h"

PetFateManager::PetFateManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

const PetFateData& PetFateManager::GetPetFateData(bool isUpdate) {
  if (isUpdate && AccountManager && AccountManager->ItemManager) {
    m_PetFateData.OwnedPetIDs.clear();
    for (const ItemData* pet : AccountManager->ItemManager->GetAllPet())
      m_PetFateData.OwnedPetIDs.push_back(pet->ItemStaticData() ? pet->ItemStaticData()->PetID() : pet->PetID());
  }
  return m_PetFateData;
}
