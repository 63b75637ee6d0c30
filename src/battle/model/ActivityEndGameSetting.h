#pragma once

#include "battle/model/SceneResultData.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>

// What an online co-op room hands the victory reward screen in place of a
// clear report: the room server has decided the result already. Built by the
// room battle policy.
struct ActivityEndGameSetting {
  // The room's scores by player; carried for the room's own screens.
  std::map<std::string, int32_t> KingFightScoresData;
  // The room policy's reward switch, copied as it was.
  bool IsGetReward = true;
  // The room's result; none when the room ended without one.
  std::optional<::SceneResultData> SceneResultData;
};
BOOST_DESCRIBE_STRUCT(ActivityEndGameSetting, (), (KingFightScoresData, IsGetReward, SceneResultData))
