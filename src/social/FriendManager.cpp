#include "social/FriendManager.h"

FriendManager::FriendManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}
