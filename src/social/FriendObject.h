#pragma once

#include "foundation/core/DateTime.h"

#include <string>

// A row of the friend lists. Until the friend screens arrive it carries only
// the last-login text, which every profile row shares.
//
// Main thread only (the texts come from the localized text store).
class FriendObject {
 public:
  // "UI_Friend_LastLogin", a blank, and how long ago inTime was on the game
  // clock: more than 365 days is "UI_Time_YearAgo" with 1; at least a whole
  // day, "UI_Time_DayAgo" with the whole days; at least a whole hour,
  // "UI_Time_HourAgo" with the whole hours; otherwise "UI_Time_MinuteAgo"
  // with the whole minutes, and with 1 under a minute (a time ahead of the
  // clock included).
  static std::string GetLastLoginString(DateTime inTime);
};
