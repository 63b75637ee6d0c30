#include "events/AddGoldRewardManager_Step.h"

#include "engine/core/Log.h"

AddGoldRewardManager_Step::AddGoldRewardManager_Step(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

void AddGoldRewardManager_Step::QueryTable(std::function<void()> inCallback) {
  ++QueryTableCount;
  engine::Log::Infof("[AddGoldRewardManager_Step] QueryTable");
  if (inCallback) inCallback();
}
