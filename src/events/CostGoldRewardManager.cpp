#include "events/CostGoldRewardManager.h"

#include "engine/core/Log.h"

CostGoldRewardManager::CostGoldRewardManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

void CostGoldRewardManager::QueryRecord(bool inForce, std::function<void()> inCallback) {
  engine::Log::Infof("[CostGoldRewardManager] QueryRecord force={}", inForce);
  if (inCallback) inCallback();
}
