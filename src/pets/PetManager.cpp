#include "pets/PetManager.h"

#include "items/model/ItemData.h"

PetManager::PetManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

void PetManager::TouchHead(std::function<void(bool, const std::vector<ItemData>&)> inCallback) {
  if (inCallback) inCallback(false, {});
}
