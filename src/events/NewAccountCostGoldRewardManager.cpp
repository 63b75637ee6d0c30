#include "events/NewAccountCostGoldRewardManager.h"

#include "engine/core/Log.h"

NewAccountCostGoldRewardManager::NewAccountCostGoldRewardManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

void NewAccountCostGoldRewardManager::QueryRecord(bool inForce, std::function<void()> inCallback) {
  engine::Log::Infof("[NewAccountCostGoldRewardManager] QueryRecord force={}", inForce);
  if (inCallback) inCallback();
}
