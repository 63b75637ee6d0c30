#include "items/EquipManager.h"

EquipManager::EquipManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}
