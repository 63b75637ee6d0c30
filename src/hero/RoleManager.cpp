#include "hero/RoleManager.h"

#include "engine/core/Log.h"

RoleManager::RoleManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

void RoleManager::QueryAllRole(std::function<void()> inCallback) {
  engine::Log::Info("[RoleManager] QueryAllRole");
  if (inCallback) inCallback();
}
