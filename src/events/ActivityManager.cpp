#include "events/ActivityManager.h"

#include "engine/core/Log.h"
#include "foundation/core/TimeHelper.h"

ActivityManager::ActivityManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

void ActivityManager::QueryActivityContainer(std::function<void(const WWWError*)> inCallback) {
  engine::Log::Info("[ActivityManager] QueryActivityContainer: no activities");
  if (inCallback) inCallback(nullptr);
}

void ActivityManager::QueryOutcastEndTimeList(std::function<void(const WWWError*)> inCallback) {
  engine::Log::Info("[ActivityManager] QueryOutcastEndTimeList: no side-story times");
  if (inCallback) inCallback(nullptr);
}

DateTime ActivityManager::GetOutcastEndTime(std::string_view inAreaID) const {
  auto it = OutcastEndTimes.find(inAreaID);
  return it == OutcastEndTimes.end() ? TimeHelper::NowTime() : it->second;
}
