#include "quests/TeachingManager.h"

TeachingManager::TeachingManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}
