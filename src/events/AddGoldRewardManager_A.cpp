#include "events/AddGoldRewardManager_A.h"

#include "engine/core/Log.h"

AddGoldRewardManager_A::AddGoldRewardManager_A(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

void AddGoldRewardManager_A::QueryAccumulateAddGoldTable_A(std::function<void()> inCallback) {
  ++QueryTableCount;
  engine::Log::Infof("[AddGoldRewardManager_A] QueryAccumulateAddGoldTable_A");
  if (inCallback) inCallback();
}
