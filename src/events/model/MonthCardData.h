#pragma once

#include "foundation/core/DateTime.h"

#include <boost/describe.hpp>

// The four month cards an account may hold.
enum class MonthCardType {
  // Active once the payments counted toward it reach the pay target; lasts
  // MonthCardDays from its activation.
  MonthCard_Normal = 0,
  // Always counted as active.
  MonthCard_AllLife = 1,
  // Active until their end times; stacked up to MonthCardMaxDays.
  MonthCard_IAP_Lv1 = 2,
  MonthCard_IAP_Lv2 = 3,
};

// The account's month-card status as the server keeps it.
struct MonthCardData {
  // Set by the server; the lifetime card counts as active whatever it says.
  bool MonthCard_AllLife_Active = false;
  DateTime MonthCardActiveTime;
  float MonthCardPaid = 0;
  DateTime MonthCard_IAP_Lv1_EndTime;
  DateTime MonthCard_IAP_Lv2_EndTime;

  // The days a card has left at the game clock. Whole calendar days count,
  // not hours: a card that ends at any hour of today has none left.
  int GetActivityDays(MonthCardType inType) const;
  int GetActivityDays(MonthCardType inType, DateTime inNow) const;
  bool IsMonthCardActive(MonthCardType inType) const { return GetActivityDays(inType) > 0; }
  // A level card that one more period would push past MonthCardMaxDays; the
  // other cards have no limit.
  bool IsMonthCardDayLimit(MonthCardType inType) const;
  bool IsMonthCardDayLimit(MonthCardType inType, DateTime inNow) const;
};
BOOST_DESCRIBE_STRUCT(MonthCardData, (),
                      (MonthCard_AllLife_Active, MonthCardActiveTime, MonthCardPaid, MonthCard_IAP_Lv1_EndTime,
                       MonthCard_IAP_Lv2_EndTime))
