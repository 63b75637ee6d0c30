/*
 * Fills friend records: their default times come from TimeHelper's clock.
 */
#include "social/model/GameFriendData.h"

#include "foundation/core/TimeHelper.h"

#include <chrono>

DateTime GameFriendData::Yesterday() { return TimeHelper::NowTime() - std::chrono::days(1); }

void GameFriendData::SetInfo(const AccountInfo& inInfo) {
  // SetInfo refills an Info already there in place.
  if (!Info) Info.emplace();
  Info->SetInfo(inInfo);
}

DateTime GameFriendDBData::Now() { return TimeHelper::NowTime(); }
