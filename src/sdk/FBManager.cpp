#include "sdk/FBManager.h"

#include "engine/core/Log.h"

FBManager::FBManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

void FBManager::QueryFBInviteData(std::function<void()> inCallback) {
  engine::Log::Info("[FBManager] QueryFBInviteData: no invites");
  if (inCallback) inCallback();
}

void FBManager::QueryFBShareData(std::function<void(const WWWError*, std::shared_ptr<const FBShareData>)> inCallback) {
  engine::Log::Info("[FBManager] QueryFBShareData: no share data");
  if (inCallback) inCallback(nullptr, nullptr);
}
