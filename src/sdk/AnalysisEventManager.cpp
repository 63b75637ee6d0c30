#include "sdk/AnalysisEventManager.h"

#include "app/MiscSetting.h"
#include "engine/core/Log.h"

namespace {

bool Reporting() { return !MiscSetting::Instance().TapDB_AppKey.empty(); }

}  // namespace

void AnalysisEventManager::StartEvent() {
  if (Reporting()) engine::Log::Info("[AnalysisEventManager] session started, channel Android");
}

void AnalysisEventManager::OnApplicationPause(bool paused) {
  if (Reporting()) engine::Log::Info(paused ? "[AnalysisEventManager] session paused" : "[AnalysisEventManager] session resumed");
}

void AnalysisEventManager::LevelUpEvent(int inOldLevel, int inNewLevel) {
  for (int level = inOldLevel + 1; level <= inNewLevel; ++level) LevelEvent(level);
}

void AnalysisEventManager::UserEvent(std::string_view, std::string_view inName) {
  if (Reporting()) engine::Log::Infof("[AnalysisEventManager] user '{}'", inName);
}

void AnalysisEventManager::LevelEvent(int inLevel) {
  if (Reporting()) engine::Log::Infof("[AnalysisEventManager] level {}", inLevel);
}

void AnalysisEventManager::ServerEvent(std::string_view inServer) {
  if (Reporting()) engine::Log::Infof("[AnalysisEventManager] server {}", inServer);
}

void AnalysisEventManager::CreateAccountEvent() {}

void AnalysisEventManager::GameWinEvent(std::string_view inSceneID) {
  if (Reporting()) engine::Log::Infof("[AnalysisEventManager] win {}", inSceneID);
}

void AnalysisEventManager::GameLoseEvent(std::string_view inSceneID) {
  if (Reporting()) engine::Log::Infof("[AnalysisEventManager] lose {}", inSceneID);
}
