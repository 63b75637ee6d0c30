#include "social/FriendFightHelpManager.h"

FriendFightHelpManager::FriendFightHelpManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}
