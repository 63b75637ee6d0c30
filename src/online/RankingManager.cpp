#include "online/RankingManager.h"

RankingManager::RankingManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}
