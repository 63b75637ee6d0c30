/*
 * Creates the attribution component through EngineHelper and passes non-empty event tokens on to
 * its service.
 */
#include "sdk/AdjustManager.h"

#include "engine/platform/Analytics.h"
#include "foundation/core/EngineHelper.h"

void AdjustManager::start() { EngineHelper::CreateObject<engine::AttributionSdk>(true); }

void AdjustManager::sendEvent(std::string_view inToken) {
  if (!inToken.empty()) engine::AttributionSdk::TrackEvent(inToken);
}
