/*
 * Turns the time since a login into one localized text by trying units from the largest down, so
 * each branch relies on the earlier ones having failed.
 */
#include "social/FriendObject.h"

#include "foundation/core/TextSource.h"
#include "foundation/core/TimeHelper.h"

#include <chrono>
#include <cstdint>

std::string FriendObject::GetLastLoginString(DateTime inTime) {
  using std::chrono::days;
  using std::chrono::hours;
  using std::chrono::minutes;
  const DateTime::Ticks since = TimeHelper::NowTime() - inTime;
  // The division drops the remainder: 47 hours give 1 day, and exactly 365 days still reads as
  // days.
  const std::int64_t wholeDays = since / days(1);
  std::string ago;
  if (since > days(365))
    ago = TextSource::GetFormat("UI_Time_YearAgo", 1);
  else if (wholeDays >= 1)
    ago = TextSource::GetFormat("UI_Time_DayAgo", wholeDays);
  else if (since >= hours(1))
    ago = TextSource::GetFormat("UI_Time_HourAgo", since / hours(1));
  else if (since < minutes(1))
    ago = TextSource::GetFormat("UI_Time_MinuteAgo", 1);
  else
    ago = TextSource::GetFormat("UI_Time_MinuteAgo", since / minutes(1));
  return TextSource::Get("UI_Friend_LastLogin") + " " + ago;
}
