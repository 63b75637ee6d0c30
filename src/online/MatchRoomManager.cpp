#include "online/MatchRoomManager.h"

MatchRoomManager::MatchRoomManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}
