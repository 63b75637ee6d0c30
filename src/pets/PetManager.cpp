#include "pets/PetManager.h"

PetManager::PetManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}
