#include "pets/PetFateManager.h"

PetFateManager::PetFateManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}
