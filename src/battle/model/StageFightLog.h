#pragma once

#include "battle/model/EasyCharacterInfo.h"

#include <boost/describe.hpp>

#include <map>
#include <optional>
#include <string>
#include <string_view>

// The fight log sent with the end of a stage: how the battle went, for the
// server's checks and records. A wire record; a team slot the statistics
// did not fill is left out.
struct StageFightLog {
  static constexpr std::string_view IsPassKey = "IsPass";

  std::string SceneID;
  int CostEnergy = 0;
  // Seconds.
  int PlayTime = 0;
  // A MissionComplateType member name.
  std::string ComplateType = "None";
  bool IsAutoFight = false;
  int Dead = 0;
  int AIDead = 0;
  std::string StarInfo = "000";
  int AccountLevel = 0;
  int FV = 0;
  std::optional<EasyCharacterInfo> P1 = EasyCharacterInfo{};
  std::optional<EasyCharacterInfo> P2 = EasyCharacterInfo{};
  std::optional<EasyCharacterInfo> AI1 = EasyCharacterInfo{};
  std::optional<EasyCharacterInfo> AI2 = EasyCharacterInfo{};
  int MaxHurt = 0;
  int Hurt = 0;
  int BeHurt = 0;
  bool NotFound = true;
  int PetHurt = 0;
  // Map texts: "key:count" pairs joined by "-".
  std::string UseSkillMap;
  std::string PetUseSkillMap;
  std::string KillEnemyMap;

  // The map text of counts by key ("1001:3-1002:1"), in the map's own order.
  template <class CountsByKey>
  static std::string GetMapString(const CountsByKey& inMap) {
    std::string text;
    for (const auto& [key, count] : inMap) {
      if (!text.empty()) text += '-';
      text += key;
      text += ':';
      text += std::to_string(count);
    }
    return text;
  }
  // Parses a map text back. A part that is not exactly "key:count" with an
  // integer count is skipped; a later duplicate key wins.
  static std::map<std::string, int, std::less<>> GetInfoMap(std::string_view inText);
};
BOOST_DESCRIBE_STRUCT(StageFightLog, (),
                      (SceneID, CostEnergy, PlayTime, ComplateType, IsAutoFight, Dead, AIDead, StarInfo, AccountLevel,
                       FV, P1, P2, AI1, AI2, MaxHurt, Hurt, BeHurt, NotFound, PetHurt, UseSkillMap, PetUseSkillMap,
                       KillEnemyMap))
