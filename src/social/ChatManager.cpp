#include "social/ChatManager.h"

ChatManager::ChatManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

void ChatManager::QueryMsg(std::function<void()> inCallback) {
  if (inCallback) inCallback();
}
