#include "sdk/SdkKeyManager.h"

#include "engine/core/Log.h"

SdkKeyManager::SdkKeyManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {
  engine::Log::Info("[SdkKeyManager] asking for the SDK keys");
}
