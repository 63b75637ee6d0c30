#pragma once

#include "foundation/core/DateTime.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>
#include <string_view>

// The player's share state ("FBShareHandler."): a share after NextTime
// counts for the open period and may be claimed once.
struct FBShareData {
  static constexpr std::string_view DayKey = "Day";

  std::string AID;
  DateTime ShareTime;
  // Carried; the client does not read it.
  DateTime GetRewardTime;
  DateTime NextTime;
};
BOOST_DESCRIBE_STRUCT(FBShareData, (), (AID, ShareTime, GetRewardTime, NextTime))

// The server's share settings; nothing in the client reads or sends them.
struct FBServerData {
  int32_t DayofWeek = 1;
  int32_t HourofDay = 1;
  int32_t Reward = 1;
};
BOOST_DESCRIBE_STRUCT(FBServerData, (), (DayofWeek, HourofDay, Reward))
