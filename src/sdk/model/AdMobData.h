#pragma once

#include "items/model/ItemData.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The account's rewarded-video record ("SdkHandler.QueryAdMob" and
// ".UpdateAdMob"): the server keeps the day and its counter; Reward is what
// the last rewarded video granted.
struct AdMobData {
  static constexpr std::string_view DayKey = "Day";

  std::string _id;
  std::string Day;
  int32_t Count = 0;
  std::vector<ItemData> Reward;
};
BOOST_DESCRIBE_STRUCT(AdMobData, (), (_id, Day, Count, Reward))
