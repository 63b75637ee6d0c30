#pragma once

#include "online/model/KingRankData.h"

#include <boost/describe.hpp>

#include <map>
#include <string>

namespace GNET::BattlePolicy {

// The room score table's scores as they travel: {"ScoreMap": {account id:
// {"Score", "Kill", "BossKill", "Dead", "HeadPic", "HeadFrame"}}}. A room
// message carries the whole record under its own "ScoreMap" key.
struct KingScoreSyncData {
  std::map<std::string, KingScore> ScoreMap;

  // The entry's score; -1 for an id without one.
  int GetScore(const std::string& inScoreID) const {
    auto it = ScoreMap.find(inScoreID);
    return it == ScoreMap.end() ? -1 : it->second.Score;
  }
};
BOOST_DESCRIBE_STRUCT(KingScoreSyncData, (), (ScoreMap))

}  // namespace GNET::BattlePolicy
