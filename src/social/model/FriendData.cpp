/*
 * Supplies two times from the game clock, now and one day before it, and copies the social records
 * out of a friend list.
 */
#include "social/model/FriendData.h"

#include "foundation/core/TimeHelper.h"

#include <chrono>

DateTime FriendInfo::Yesterday() { return TimeHelper::NowTime() - std::chrono::days(1); }

DateTime FriendData::Now() { return TimeHelper::NowTime(); }

std::vector<FriendInfo> FriendDataList::GetInfoList() const {
  std::vector<::FriendInfo> infos;
  infos.reserve(Friends.size());
  for (const FriendData& entry : Friends)
    if (entry.FriendInfo) infos.push_back(*entry.FriendInfo);
  return infos;
}
