#pragma once

#include "foundation/core/DateTime.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct AccountData;
struct ActivityStaticData;

// One of the server's rotations: the listed activities take turns, each for
// Day days, from StartTime to EndTime (both ends belong to it). Every rule
// reads the game clock when called, so turns change without a refresh.
struct ActivityGroupSetting {
  std::string _id;
  std::string GroupID;
  std::string Name;
  DateTime StartTime;
  DateTime EndTime;
  // Days per turn; below 1 counts as 1.
  int32_t Day = 7;
  // Activity ids in turn order.
  std::vector<std::string> Activitys;

  // The row whose turn it is now; null outside the rotation, for an empty
  // list or an id the table does not hold.
  const ActivityStaticData* NowActivity() const;
  // From now to the row's next start, and to the end of its current or next
  // turn; zero when the rotation does not list the row. Meant for a running
  // rotation.
  DateTime::Ticks GetStartTimeSpan(const ActivityStaticData& inRow) const;
  DateTime::Ticks GetEndTimeSpan(const ActivityStaticData& inRow) const;
};
BOOST_DESCRIBE_STRUCT(ActivityGroupSetting, (), (_id, GroupID, Name, StartTime, EndTime, Day, Activitys))

// The server's rotations ("ActivityHandler.QueryAcivitySettings"). Without
// any rotation every row of the table runs.
struct ActivityGroupSettingContainer {
  std::vector<ActivityGroupSetting> Settings;

  // The rows running now: with no rotation every row (no weekday or hour
  // test); otherwise the one-against-one row, then each rotation's current
  // row that is in time today. A new list each call; rows may repeat.
  std::vector<const ActivityStaticData*> NowAllActivitys() const;
  // A row of the same ID runs now; false for null.
  bool CheckActivity(const ActivityStaticData* inRow) const;
  // The first rotation that lists the row, or null.
  const ActivityGroupSetting* GetGroupSetting(const ActivityStaticData& inRow) const;
  DateTime::Ticks GetStartTimeSpan(const ActivityStaticData& inRow) const;
  DateTime::Ticks GetEndTimeSpan(const ActivityStaticData& inRow) const;
  // The running co-op rows (IsMutiPVE), without the guild boss for an
  // account outside a guild; order kept.
  std::vector<const ActivityStaticData*> GetAllMutiPVEActivitys(const ::AccountData& inAccount) const;
  const ActivityStaticData* GetFirstActivityByType(std::string_view inType) const;
  // The running rows of the online (true) or solo list, by Group as text.
  std::vector<const ActivityStaticData*> GetAllActivitys(bool inIsNet) const;
  // Of those, the rows shown in the activity list window.
  std::vector<const ActivityStaticData*> GetAllActivitys_InPanelList(bool inIsNet) const;
};
BOOST_DESCRIBE_STRUCT(ActivityGroupSettingContainer, (), (Settings))
