#pragma once

#include "battle/model/SceneResultData.h"
#include "foundation/core/JsonSerializer.h"
#include "startup/model/AccountData.h"

#include <boost/describe.hpp>
#include <boost/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The room server's result of a co-op room battle.
//
// The abyss record and the world-boss state are carried as the JSON objects
// the room sent, for the abyss and world-boss screens to read: the client
// itself reads neither.
struct PVEResult {
  static constexpr std::string_view WinKey = "Win";
  static constexpr std::string_view AbyssKey = "Abyss";
  static constexpr std::string_view WorldBossKey = "WorldBoss";

  // "SessionError": the game session has ended.
  std::string Error;
  int32_t PlayerCount = 0;
  bool Win = false;
  // Damage dealt to the world boss.
  int64_t BossDamage = 0;
  std::optional<boost::json::object> Abyss;
  std::optional<boost::json::object> WorldBoss;
  // What the account gets; absent when the room sent none.
  std::optional<::SceneResultData> Result;

  // The record of a room message's result object; the error names the field
  // that stopped it.
  static JsonResult<PVEResult> Read(const boost::json::object& inResult);
  // Everything but the world-boss state and the stage result.
  void SetPVEResult(const PVEResult& inOther);
};
BOOST_DESCRIBE_STRUCT(PVEResult, (), (Error, PlayerCount, Win, BossDamage, Result))

// A co-op result with what it was played with.
struct PVEResultContainer {
  PVEResult Result;
  std::string UseItemIDs;
  std::optional<AccountInfo> Account;
  std::string Session;
  std::vector<std::string> Roles;
};
BOOST_DESCRIBE_STRUCT(PVEResultContainer, (), (Result, UseItemIDs, Account, Session, Roles))
