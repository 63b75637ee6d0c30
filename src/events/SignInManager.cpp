#include "events/SignInManager.h"

#include "engine/core/Log.h"

SignInManager::SignInManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

void SignInManager::SaveReturnLastSignInTime(std::function<void()> inCallback) {
  engine::Log::Info("[SignInManager] SaveReturnLastSignInTime");
  if (inCallback) inCallback();
}
