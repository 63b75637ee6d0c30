#pragma once

#include "foundation/core/DateTime.h"

#include <boost/json/object.hpp>

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

// The game clock and its calendar toolkit.
//
// Game time is the device's UTC clock (engine::WallClock) shifted by
// TimeZoneUtcOffset hours; daily resets, event windows, weekly rules and the
// countdowns on the screens all run on it. Nothing corrects it by the server's
// time: a change of the device clock moves game time with it. Days start at
// 00:00 and weeks on Monday 00:00.
//
// Game-clock values are DateTime values holding the clock fields of UTC plus
// the offset; they are compared and subtracted as plain clock values. The
// countdown texts come from the text source keys "UI_Time3" (days, hours,
// minutes, seconds) and "UI_Time4" (hours, minutes, seconds).
//
// Static only; main thread only. TimeZoneUtcOffset is written at login and
// read everywhere without locks.
class TimeHelper {
 public:
  // Key of the server time in every game-server reply; the HTTP client keeps
  // it, the game clock does not use it.
  static constexpr std::string_view ServerUtcTimestampKey = "Utc";
  // Key of the login reply that replaces TimeZoneUtcOffset.
  static constexpr std::string_view TimeZoneUtcOffsetKey = "UtcOffset";
  // The form GetYearMonthString writes.
  static constexpr std::string_view YearMonthKey = "yyyyMM";
  // Hours between the marks of the PVP entry-item countdown.
  static constexpr int PVPEnterItemHour = 6;
  static constexpr std::chrono::weekday FirstDayOfWeek = std::chrono::Monday;

  static constexpr int DefaultTimeZoneUtcOffset = 8;
  // Hours added to UTC to give game time.
  static inline int TimeZoneUtcOffset = DefaultTimeZoneUtcOffset;

  // Takes "UtcOffset" from the login reply when its text is a decimal integer
  // within a day of UTC; anything else leaves the offset as it was.
  static void ApplyLoginReply(const boost::json::object& reply);

  static DateTime NowTime();
  static DateTime NowTime0000();
  static DateTime NowTime2359();
  static DateTime FormatTo0000(DateTime inTime);
  static DateTime FormatTo2359(DateTime inTime);
  // inTime on the game clock: a Utc time is taken as it is, a Local or
  // Unspecified one is converted from the device's time zone first.
  static DateTime GetTime(DateTime inTime);

  // "2018/3/5": no leading zeros.
  static std::string GetDayString(DateTime inTime);
  // Whole days since 0001-01-01; the difference of two counts calendar days.
  static int GetDays(DateTime inTime);
  static int GetMin(DateTime inTime);
  // Weeks run Monday to Sunday; week 1 is the first week with at least four
  // days in the year. Early January days before it carry the previous year's
  // last number (52 or 53), and late December days never count as week 1 of
  // the next year, so the number also changes on 1 January when that is a
  // Tuesday, Wednesday or Thursday.
  static int GetWeekOfYear(DateTime inTime);
  // "201803".
  static std::string GetYearMonthString(DateTime inTime);
  // 00:00 of the first day of the month after the game clock's current month.
  static DateTime NextMonthFirstDay();

  // 1970-01-01 00:00:00 UTC plus `timestamp` seconds, to the nearest
  // millisecond. A timestamp that is not finite or leaves years 1 to 9999 logs
  // an error and gives 1970-01-01.
  static DateTime ConvertFromUnixTimestamp(double timestamp);
  // Whole seconds from 1970-01-01 to the clock fields of `date` taken as UTC,
  // rounded down.
  static std::int64_t ConvertToUnixTimestamp(DateTime date);
  // Whole hours from 2000-01-01 00:00:00, rounded down.
  static int GetHourFromStartDate(DateTime date);

  // Countdown text: "UI_Time3" from one whole day up, "UI_Time4" from one
  // hour up, else minutes and seconds as "{0:D2}:{1:D2}". A negative span
  // keeps the sign on each part ("-04:-09").
  static std::string ToHourMinSecString(DateTime::Ticks inTimeSpan);
  // The seconds are taken to the nearest millisecond first.
  static std::string ToHourMinSecString(double inSeconds);

  static std::string GetTimeStringToNextHour();
  // To the next of 00:00, 06:00, 12:00, 18:00; exactly on a mark gives 00:00.
  static std::string GetTimeStringToNextPVPEnterItemHour();
  static std::string GetTimeStringToNextDay();
  // To the next change of week number: next Monday 00:00, or 1 January 00:00
  // when the year turns mid-week.
  static std::string GetTimeStringToNextWeek();
  // The time from the start of inInfo's week to inInfo; "" at the very start
  // of a week and for years before 2000.
  static std::string GetTimeStringToLastWeek(DateTime inInfo);
  // Countdown to theNextTime; "00:00" once it has passed.
  static std::string GetTimeStringTo(DateTime theNextTime);

  static bool isAfternoon(DateTime inTime);
  static bool isTimeOut(DateTime inTime);
};
