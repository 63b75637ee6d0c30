#include "social/ChatManager.h"

ChatManager::ChatManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}
