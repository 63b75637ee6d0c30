#pragma once

#include "foundation/core/DateTime.h"
#include "tables/LanguageStringList.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>
#include <vector>

struct ItemStaticData;

// One day's reward of a sign-in, as the server sends it (the monthly
// sign-in's day rows too).
struct SignRewardInfo {
  // 1 to 7; the bonus entry of an unbroken run may carry 8.
  int32_t Day = 1;
  LanguageStringList ItemName_Lang;
  std::string IconName;
  // Quality colour index: picks the frame picture.
  int32_t Color = 0;
  LanguageStringList TitleName_Lang;
  LanguageStringList SubTitleName_Lang;
  std::string ImageName;
  // Dash-separated drop ids whose shown items make up the reward.
  std::string DropIDs;
  std::string ItemID;
  int32_t Count = 0;

  // IconName as it stands when it names a folder under "Icon/", else under
  // the item icon folder; empty without a name.
  std::string IconFullName() const;
  // The item row of ItemID, or null.
  const ::ItemStaticData* ItemStaticData() const;
};
BOOST_DESCRIBE_STRUCT(SignRewardInfo, (), (Day, ItemName_Lang, IconName, Color, TitleName_Lang, SubTitleName_Lang,
                                           ImageName, DropIDs, ItemID, Count))

// A sign-in's rewards in day order: entry k is day k + 1; an eighth entry
// with drops is the bonus of an unbroken run.
struct SignInTable {
  std::vector<SignRewardInfo> Rewards;
};
BOOST_DESCRIBE_STRUCT(SignInTable, (), (Rewards))

// The player's state in one sign-in variant. Dates are on the game clock.
struct SignInRecord {
  // The minimum date: never claimed.
  DateTime LastRewardTime;
  // Days claimed; the next claim is day RewardTimes + 1.
  int32_t RewardTimes = 0;
  int32_t ContinuousTimes = 0;
  bool IsContinuSignIn = true;
  // Carried; the client does not read it.
  DateTime LastLogin;
  // The account counts as a returning player now.
  bool IsReturn = false;

  // Today's reward has been claimed (the game clock's day).
  bool IsRewardedToday() const;
};
BOOST_DESCRIBE_STRUCT(SignInRecord, (), (LastRewardTime, RewardTimes, ContinuousTimes, IsContinuSignIn, LastLogin,
                                         IsReturn))

// The returning-player setting the server sends; kept, not read.
struct ReturnSignInDays {
  std::string Key = "ReturnDay";
  int32_t Days = 0;
};
BOOST_DESCRIBE_STRUCT(ReturnSignInDays, (), (Key, Days))

// One variant's data set: a reply lacking a part keeps an empty one.
struct QueryAllSignInData {
  ::SignInTable SignInTable;
  ::SignInRecord SignInRecord;
  ::ReturnSignInDays ReturnSignInDays;
};
BOOST_DESCRIBE_STRUCT(QueryAllSignInData, (), (SignInTable, SignInRecord, ReturnSignInDays))

// The day rules of the sign-ins, on the game clock with the day boundary
// shifted by a number of hours (0: midnight). The minimum date stands for
// "never".
struct SignInDays {
  static bool IsTheSameDay(DateTime inTime, DateTime inNowTime, int inShiftHours = 0);
  static bool IsTheYesterday(DateTime inTime, DateTime inNowTime, int inShiftHours = 0);
  static bool IsTheReturn(DateTime inTime, DateTime inNowTime, int theReturnDays, int inShiftHours = 0);
};
