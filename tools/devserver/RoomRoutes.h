#pragma once

#include "DevServer.h"

#include <boost/json.hpp>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

// A room as the room server reports it to matchmaking.
struct OpenRoom {
  std::string id;
  std::string scene;
  bool autoMatch = false;
  std::size_t players = 0;
  bool started = false;
};

// Where the dev server's matchmaking sends the client: the room server it
// runs beside the game routes, and what that server holds. Both callbacks
// are called on the dev server's threads.
struct RoomEndpoint {
  int port = 0;
  // Whether the room server holds a room of that id.
  std::function<bool(std::string_view inRoomID)> hasRoom;
  // Every room the room server holds; none when not given.
  std::function<std::vector<OpenRoom>()> rooms;
};

// What matchmaking takes from the stage table: each stage's activity, kind
// and the fight value its rooms ask of a joining player.
struct RoomStage {
  std::string activity;
  int sceneType = 0;
  std::int64_t minFightValue = 0;
  // The least account level that may enter.
  std::int64_t minLevel = 0;
};
struct RoomContent {
  std::map<std::string, RoomStage, std::less<>> stages;
  // Players of a room; a fuller room is offered to no one.
  std::size_t roomSize = 4;
};
RoomContent ReadRoomContent(const std::filesystem::path& inContent);

// The battles the room server plays out to their end: every stage of the
// co-op, world boss and abyss kinds, won when its level design's monsters
// are all down and lost at its level's time limit, and the King stages,
// ended at that time.
struct RoomBattle {
  int monsters = 0;
  std::chrono::seconds timeLimit{300};
  // The stage table's SceneType: 5 co-op, 6 King, 13 world boss, 17 abyss.
  int sceneType = 0;
};
std::map<std::string, RoomBattle, std::less<>> ReadRoomBattles(const std::filesystem::path& inContent);

using RoomAccountHandler = std::function<Reply(const ReceivedRequest&, boost::json::object& inAccount)>;
// Runs a handler on the requesting account under the account lock; GM
// routes stop there for accounts that are not GMs.
using RoomAccountAccess = std::function<DevServer::Handler(RoomAccountHandler)>;

// "MatchRoomHandler.GetServerIP" names the room server for a new room (an
// empty "ID"); "MatchRoomHandler.GetRoomServerIP" names it with the "RoomID"
// asked for, or answers "RoomNotFoundError" when it holds no such room.
void RegisterRoomRoutes(DevServer& inServer, RoomEndpoint inRoomServer);

// Every matchmaking route, over the room server's rooms:
//   - "GetRoomServerIP" also refuses "FightValueNotEnoughError" to an
//     account below the room's stage's MinFightValue;
//   - "QueryRoomList": the rooms that can still be joined (not started, not
//     full) of the "SceneId", or of the stages of the "ActivityId", or, with
//     neither, of every co-op stage; each with a seat per player;
//   - "MatchPVERoom": an open auto-match room of the "SceneID" other than the
//     "LastRoom", else an empty id; "MatchPVPRoom" the same among the King
//     battle stages;
//   - "QueryRegionsInfo": the room server listed under regions 1 and 2;
//   - "GetRoomServerInfo", "DeleteRoomInfoServerID": the same list;
//   - "QueryWorldKingRankDatas": a sample ranking with the account's entry;
//   - "MatchPVP1V1Room": the room server with an empty id (a new room);
//   - "QueryPVP1V1RankRankDatas": a sample week ladder with the account's
//     own entry (its "PVP1V1Score", 0 when it has none);
//   - the GM routes answer GM accounts only (the access refuses the
//     others) and keep nothing.
void RegisterRoomRoutes(DevServer& inServer, RoomEndpoint inRoomServer, const RoomAccountAccess& inAccess,
                        RoomContent inContent);

// Pays a co-op room's win to one account as the game server pays a stage
// clear: the "StageHandler.EndGame" route of this server, three stars, with
// the reward. The stage result it answered, or none (an error answer, a
// server that does not answer). Blocks until the answer; any thread.
std::function<std::optional<boost::json::object>(const std::string& inAccountID, const std::string& inScene)>
RoomResultPayer(const DevServer& inServer);

}  // namespace devserver
