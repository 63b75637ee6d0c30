#include "events/BusinessActivityManager.h"

#include "engine/core/Log.h"
#include "startup/model/VersionControlManager.h"

BusinessActivityManager::BusinessActivityManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

void BusinessActivityManager::QueryFirstFailGameRewardTable(
    std::function<void(const ActivityRewardTable*)> inCallback) const {
  auto it = ActivityRweardTables.find(VersionControlManager::FirstFailGame);
  if (inCallback) inCallback(it == ActivityRweardTables.end() ? nullptr : &it->second);
}

void BusinessActivityManager::FirstFailGameReward(std::function<void(const std::vector<ItemData>*)> inCallback) {
  engine::Log::Warning("[BusinessActivityManager] the first-failure claim is not built yet");
  if (inCallback) inCallback(nullptr);
}
