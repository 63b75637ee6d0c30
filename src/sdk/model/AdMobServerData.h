#pragma once

#include <boost/describe.hpp>

#include <cstdint>

// The server's rewarded-video settings ("SdkHandler.QueryAdMobServerData").
// A key the reply leaves out keeps its default.
struct AdMobServerData {
  // Not read by the client.
  int32_t Time = 1;
  // Diamonds per rewarded video.
  int32_t Reward = 1;
  // Rewarded videos per day.
  int32_t MaxCount = 5;
};
BOOST_DESCRIBE_STRUCT(AdMobServerData, (), (Time, Reward, MaxCount))
