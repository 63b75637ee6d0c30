#include "sdk/AnalysisEventManager.h"

#include "engine/core/Log.h"
#include "foundation/app/MiscSetting.h"

namespace {

bool Reporting() { return !MiscSetting::Instance().TapDB_AppKey.empty(); }

}  // namespace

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
