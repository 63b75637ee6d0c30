#include "events/PetSendEnergyManager.h"

#include "events/model/PetSendEnergyTable.h"
#include "items/model/ItemData.h"

PetSendEnergyManager::PetSendEnergyManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

void PetSendEnergyManager::QueryTable(std::function<void(std::shared_ptr<const ::PetSendEnergyTable>)> inCallback) {
  if (inCallback) inCallback(PetSendEnergyTable);
}

void PetSendEnergyManager::QueryRecord(std::function<void(std::shared_ptr<const ::PetSendEnergyRecord>)> inCallback) {
  if (inCallback) inCallback(PetSendEnergyRecord);
}

void PetSendEnergyManager::Receive(std::function<void(std::optional<std::vector<ItemData>>)> inCallback) {
  if (inCallback) inCallback(std::nullopt);
}
