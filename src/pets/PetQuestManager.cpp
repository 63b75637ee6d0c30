#include "pets/PetQuestManager.h"

PetQuestManager::PetQuestManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}
