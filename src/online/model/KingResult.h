#pragma once

#include "battle/model/SceneResultData.h"
#include "startup/model/AccountData.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// This player's result of one King fight, as the room server sends it: a
// room command that holds "RealScore".
struct KingResult {
  static constexpr std::string_view RealScoreKey = "RealScore";

  // An error id, or empty.
  std::string Error;
  // The items gained and the account changes, as after any stage.
  std::optional<SceneResultData> ResultData;
  // The King score gained.
  int32_t RealScore = 0;

  int32_t GotScore() const { return RealScore; }
};
BOOST_DESCRIBE_STRUCT(KingResult, (), (Error, ResultData, RealScore))

// What the servers exchange about a finished King fight. The client defines
// these and builds none.
struct SkillLog {
  std::string ID;
  int32_t Ct = 0;
  int32_t Da = 0;
  int32_t HCt = 0;
};
BOOST_DESCRIBE_STRUCT(SkillLog, (), (ID, Ct, Da, HCt))

struct PVPScoreLogData {
  static constexpr std::string_view NowScoreKey = "NowScore";
  static constexpr std::string_view AddScoreKey = "AddScore";

  std::string Name;
  float AvgDiff = 0;
  float ExpectRate = 0;
  float KingKillScore = 0;
  float PlayerKillScore = 0;
  int32_t KingKillCount = 0;
  int32_t PlayerKillCount = 0;
  int32_t NowScore = 0;
  int32_t FightValueScore = 0;
  float AddScore = 0;
  int32_t TotalDamage = 0;
  int32_t SkillCount = 0;
  int32_t KillCount = 0;
  int32_t BeKillCount = 0;
  int32_t MaxDamage = 0;
  std::vector<SkillLog> Skills;
};
BOOST_DESCRIBE_STRUCT(PVPScoreLogData, (),
                      (Name, AvgDiff, ExpectRate, KingKillScore, PlayerKillScore, KingKillCount, PlayerKillCount,
                       NowScore, FightValueScore, AddScore, TotalDamage, SkillCount, KillCount, BeKillCount, MaxDamage,
                       Skills))

struct KingResultContainer {
  KingResult Result;
  AccountInfo Account;
  std::string Session;
  std::vector<std::string> Roles;
  std::string UseItems;
  PVPScoreLogData Log;
};
BOOST_DESCRIBE_STRUCT(KingResultContainer, (), (Result, Account, Session, Roles, UseItems, Log))

// The one-against-one result as the room sends it; it ends the battle.
struct PVP1V1Result {
  static constexpr std::string_view IsWinKey = "IsWin";
  // The base gains of a win and of a loss; the room server adds them, the
  // client computes no score.
  static constexpr int32_t WinScore = 90;
  static constexpr int32_t LoseScore = 60;

  std::string Error;
  std::optional<SceneResultData> ResultData;
  int32_t NowScore = 0;
  int32_t AddScore = 0;
  bool IsWin = false;
  // Neither side won (an even share of HP at the time limit).
  bool IsDraw = false;
};
BOOST_DESCRIBE_STRUCT(PVP1V1Result, (), (Error, ResultData, NowScore, AddScore, IsWin, IsDraw))

// What the servers exchange about a finished one-against-one fight. The
// client defines it and builds none.
struct PVP1V1ResultContainer {
  AccountInfo Account;
  PVP1V1Result Result;
  std::vector<std::string> Roles;
};
BOOST_DESCRIBE_STRUCT(PVP1V1ResultContainer, (), (Account, Result, Roles))
