#include "events/GrowthPlanManager.h"

#include "engine/core/Log.h"

GrowthPlanManager::GrowthPlanManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

void GrowthPlanManager::QueryRecord(std::function<void(bool)> inCallback) {
  ++QueryRecordCount;
  engine::Log::Infof("[GrowthPlanManager] QueryRecord");
  if (inCallback) inCallback(false);
}
