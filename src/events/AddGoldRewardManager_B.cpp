#include "events/AddGoldRewardManager_B.h"

#include "engine/core/Log.h"

AddGoldRewardManager_B::AddGoldRewardManager_B(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

void AddGoldRewardManager_B::QueryTable(std::function<void()> inCallback) {
  ++QueryTableCount;
  engine::Log::Infof("[AddGoldRewardManager_B] QueryTable");
  if (inCallback) inCallback();
}
