#include "events/AddGoldRewardManager_C.h"

#include "engine/core/Log.h"

AddGoldRewardManager_C::AddGoldRewardManager_C(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

void AddGoldRewardManager_C::QueryTable(std::function<void()> inCallback) {
  ++QueryTableCount;
  engine::Log::Infof("[AddGoldRewardManager_C] QueryTable");
  if (inCallback) inCallback();
}
