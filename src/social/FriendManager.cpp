#include "social/FriendManager.h"

#include "engine/core/Log.h"

FriendManager::FriendManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

void FriendManager::QueryGameFriends(std::function<void(bool)> inCallback) {
  engine::Log::Info("[FriendManager] QueryGameFriends: no friends service");
  if (inCallback) inCallback(false);
}
