#pragma once

#include "battle/model/SceneData.h"
#include "battle/model/StageFightLog.h"
#include "events/model/ExpeditionInfo.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The body of "StageHandler.EndGame" and "StageHandler.FailGameLog": the
// stage with the stars earned, what was used and the fight log.
struct EndGameRequest {
  ::SceneData SceneData;
  // A sweep or a failure report rather than a played clear.
  bool IsMopUp = false;
  // The pre-battle items used, each id followed by "-".
  std::string UseItemIDs;
  // 1 when the stage reward is to be granted.
  int GetReward = 1;
  // Damage dealt to a boss (guild boss form only).
  int64_t Damage = 0;
  bool CheckDamage = true;
  std::optional<std::string> IP;
  std::optional<ExpeditionInfo> Expedition;
  // Role ids of the saved team.
  std::vector<std::string> CharacterGenres;
  std::string UseFriendName;
  // Kills per enemy character id.
  std::map<std::string, int, std::less<>> KilledEnemys;
  ::StageFightLog StageFightLog;
};
BOOST_DESCRIBE_STRUCT(EndGameRequest, (),
                      (SceneData, IsMopUp, UseItemIDs, GetReward, Damage, CheckDamage, IP, Expedition, CharacterGenres,
                       UseFriendName, KilledEnemys, StageFightLog))
