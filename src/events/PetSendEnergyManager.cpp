#include "events/PetSendEnergyManager.h"

PetSendEnergyManager::PetSendEnergyManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}
