/*
 * Passes session, player, level and server events to the analytics service, with each call to that
 * service behind the same test for a non-empty app key. The key is read from MiscSetting at every
 * call, so no state is held here. StartEvent opens the session that the other calls report into.
 */
#include "sdk/AnalysisEventManager.h"

#include "app/MiscSetting.h"
#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "sdk/VerrinControl.h"
#include "sdk/model/MaskedText.h"

namespace {

const std::string& Key() { return MiscSetting::Instance().TapDB_AppKey; }
bool Reporting() { return !Key().empty(); }

}  // namespace

void AnalysisEventManager::StartEvent() {
  if (!Reporting()) return;
  engine::Log::Info("[AnalysisEventManager] session started, channel Android");
  engine::AnalyticsService::Start(Key(), "Android", "", false);
}

void AnalysisEventManager::OnApplicationPause(bool paused) {
  if (!Reporting()) return;
  if (paused)
    engine::AnalyticsService::Pause();
  else
    engine::AnalyticsService::Resume();
}

void AnalysisEventManager::UserEvent(std::string_view inID, std::string_view inName) {
  if (!Reporting()) return;
  // Only the log line masks the id; the service call below gets it whole.
  engine::Log::Infof("[AnalysisEventManager] user {}", MaskedText(inID));
  engine::AnalyticsService::SetUser(inID, engine::AnalyticsService::UserType::Registered,
                                    engine::AnalyticsService::Sex::Unknown, 0, inName);
}

void AnalysisEventManager::LevelEvent(int inLevel) {
  if (!Reporting()) return;
  engine::Log::Infof("[AnalysisEventManager] level {}", inLevel);
  engine::AnalyticsService::SetLevel(inLevel);
}

void AnalysisEventManager::ServerEvent(std::string_view inServer) {
  if (!Reporting()) return;
  engine::Log::Infof("[AnalysisEventManager] server {}", inServer);
  engine::AnalyticsService::SetServer(inServer);
}

void AnalysisEventManager::LevelUpEvent(int inOldLevel, int inNewLevel) {
  // Going from 3 to 5 reports 4 and 5; with equal or falling levels the loop sends nothing, yet
  // the publisher call below still runs.
  for (int level = inOldLevel + 1; level <= inNewLevel; ++level) LevelEvent(level);
  VerrinControl::OnLevelChange(inOldLevel, inNewLevel);
}

void AnalysisEventManager::IAPOnClick(std::string_view inStoreID) {
  engine::Log::Infof("[AnalysisEventManager] IAPOnClick '{}'", inStoreID);
}
