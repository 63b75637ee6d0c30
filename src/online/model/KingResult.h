#pragma once

#include "battle/model/SceneResultData.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The King battle's result as the room sends it, after its "GameOver".
struct KingResult {
  static constexpr std::string_view RealScoreKey = "RealScore";

  std::string Error;
  std::optional<SceneResultData> ResultData;
  // The score gained.
  int32_t RealScore = 0;
};
BOOST_DESCRIBE_STRUCT(KingResult, (), (Error, ResultData, RealScore))

// The one-against-one result as the room sends it; it ends the battle.
struct PVP1V1Result {
  static constexpr std::string_view IsWinKey = "IsWin";

  std::string Error;
  std::optional<SceneResultData> ResultData;
  int32_t NowScore = 0;
  int32_t AddScore = 0;
  bool IsWin = false;
};
BOOST_DESCRIBE_STRUCT(PVP1V1Result, (), (Error, ResultData, NowScore, AddScore, IsWin))
