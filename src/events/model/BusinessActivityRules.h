#pragma once

#include "foundation/core/DateTime.h"

#include <string>
#include <string_view>

class AccountInfo;

// What the event windows, the lobby's reminder dots and the store hub share
// about the server events: the seen flags and the new-account window.
//
// Seen flags live in the device's preference store, keyed by the event's
// feature id and the end date of its run, so a new run with another end date
// starts unseen while two runs ending on the same day share one flag. They
// hold no account id and are never removed. Main thread only.
struct BusinessActivityRules {
  // The events whose flag has no date: set the first time the window shows.
  static constexpr std::string_view FirstAddGoldCheckKey = "FirstAddGoldCheck";
  static constexpr std::string_view GrowthPlanCheckKey = "GrowthPlanCheck";
  static constexpr std::string_view MonthCardCheckKey = "MonthCardCheck";
  static constexpr std::string_view MonthCardCheck_IAP_Lv1Key = "MonthCardCheck_IAP_Lv1";
  static constexpr std::string_view MonthCardCheck_IAP_Lv2Key = "MonthCardCheck_IAP_Lv2";

  // The feature id followed by the end date, written "yyyy/M/d" by every
  // writer and reader alike.
  static std::string SeenFlagKey(std::string_view inFeatureID, DateTime inEndTime);
  // Writes the flag (the integer 1).
  static void SetSeen(std::string_view inKey);
  static void SetSeen(std::string_view inFeatureID, DateTime inEndTime) { SetSeen(SeenFlagKey(inFeatureID, inEndTime)); }
  // False while the flag is missing or 0: the reminder dot shows.
  static bool IsSeen(std::string_view inKey);
  static bool IsSeen(std::string_view inFeatureID, DateTime inEndTime) { return IsSeen(SeenFlagKey(inFeatureID, inEndTime)); }

  // The account's age in whole days on the game clock, truncated toward zero.
  static int AccountAgeDays(const AccountInfo& inAccount, DateTime inNow);
  // The account still gets the new-account variants: its age is at most
  // the design constant CostGoldRewardDays (a day exactly that old counts).
  static bool IsInNewAccountWindow(const AccountInfo& inAccount, DateTime inNow);
  static bool IsInNewAccountWindow(const AccountInfo& inAccount);
};
