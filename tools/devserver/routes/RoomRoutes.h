#pragma once

#include "hosts/DevServer.h"

#include <boost/json.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

struct EconomyContent;
class GameDays;
class SessionTable;
class WeeklyLadders;

// Made once per process: the room server beside the routes passes it with
// the requests it makes in-process (a seat's admission, a result kept, a
// win paid); no client ever holds it.
const std::string& RoomServerKey();
bool IsRoomServerKey(std::string_view inKey);
// The King battle's entry ticket, which is also the King shop's currency,
// and the duel's (which the AI battle spends too): tickets come back at
// every sixth hour of the game day, up to the stack the item table gives
// them (five and ten when it gives none), and one is taken by each battle.
inline constexpr std::string_view kKingTicketItem = "65";
inline constexpr std::string_view kDuelTicketItem = "70";
inline constexpr std::int64_t kKingTicketHours = 6;
inline constexpr std::int64_t kKingTicketStack = 5;
inline constexpr std::int64_t kDuelTicketStack = 10;

// The refill hour inNow lies in, counted from the epoch's.
std::int64_t TicketMark(std::int64_t inNow);
// The member of an account that keeps the last refill hour of a ticket.
std::string TicketMarkKey(std::string_view inTicket);

// Tops the account's inTicket up to inLimit when a refill hour has come
// since the account's last (an account's first look is one): the granted
// entry, its count the tickets added, or none when nothing came back.
std::optional<boost::json::object> RefillTickets(boost::json::object& ioAccount, std::string_view inTicket,
                                                 std::int64_t inLimit, std::int64_t inNow);

// A room as the room server reports it to matchmaking.
struct OpenRoom {
  std::string id;
  std::string scene;
  bool autoMatch = false;
  std::size_t players = 0;
  bool started = false;
  // The seated players in seat order: account ids, and the names their
  // room records carry (all the list has of the room server's AI).
  std::vector<std::string> accounts;
  std::vector<std::string> names;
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
  // The abyss layers' stages, in their order (ReadAbyssScenes).
  std::vector<std::string> abyssScenes;
  // The activities' attempts, the stages' entries of the day and their
  // energy (Economy.h); none: those rules are not applied.
  std::shared_ptr<const EconomyContent> economy;
  // The ladders' weeks (GameDays.h); none: the ladders are the points kept,
  // whatever their week, and no GM ends a week.
  std::shared_ptr<GameDays> days;
};
RoomContent ReadRoomContent(const std::filesystem::path& inContent);
// The abyss stages of layer 0, in table order: the layers a player passes
// one after the other.
std::vector<std::string> ReadAbyssScenes(const std::filesystem::path& inContent);

// Why the account may not take a seat in a room of the stage now, by the
// content's rows for the stage's mode: "StaticData not found" for a stage
// the content lacks, "Stage no open" below its level, on a day its activity
// is shut, before the activity's first stage has a star or past the
// account's next abyss layer, "FightValueNotEnoughError" below its fight
// value, "Times not enough" once the activity's attempts or the stage's
// entries of the day are used up, "EnergyNotEnough" without the entry's
// energy, "Item not enough" without the King battle's or the duel's entry
// ticket. Empty when it may.
std::string RoomEntryRefusal(const RoomContent& inContent, boost::json::object& ioAccount, std::string_view inScene,
                             std::int64_t inNow);

// The stage types (SceneType) only the room server plays: co-op (5), King
// (6), guild boss (11), world boss (13), duel (15) and abyss (17); their
// wins reach the game server from it alone.
bool IsRoomStageType(std::int64_t inType);

// The battles the room server plays out to their end: every stage of the
// co-op, guild boss, world boss and abyss kinds, won when its level
// design's monsters are all down and lost at its level's time limit, and
// the King stages, ended at that time.
struct RoomBattle {
  int monsters = 0;
  std::chrono::seconds timeLimit{300};
  // The stage table's SceneType: 5 co-op, 6 King, 11 guild boss, 13 world
  // boss, 17 abyss.
  int sceneType = 0;
  // The HP each character of the level's monsters (and their linked parts)
  // spawns with, from its attribute row as the client works it out.
  std::map<std::string, std::int64_t, std::less<>> monsterHP;
};
std::map<std::string, RoomBattle, std::less<>> ReadRoomBattles(const std::filesystem::path& inContent);

// Finds an account the server keeps by its id, none when it keeps no such
// account; called by a handler, under the account lock the handler holds.
using RoomAccountFind = std::function<const boost::json::object*(std::string_view inAccountID)>;

using RoomAccountHandler = std::function<Reply(const ReceivedRequest&, boost::json::object& inAccount)>;
// Runs a handler on the requesting account under the account lock; GM
// routes stop there for accounts that are not GMs.
using RoomAccountAccess = std::function<DevServer::Handler(RoomAccountHandler)>;

// "MatchRoomHandler.GetServerIP" names the room server for a new room (an
// empty "ID"); "MatchRoomHandler.GetRoomServerIP" names it with the "RoomID"
// asked for, or answers "RoomNotFoundError" when it holds no such room.
void RegisterRoomRoutes(DevServer& inServer, RoomEndpoint inRoomServer);

// Every matchmaking route, over the room server's rooms:
//   - "GetRoomServerIP" and "MatchPVERoom" also refuse an account that the
//     room's stage does not let in (RoomEntryRefusal);
//   - "QueryRoomList": the rooms that can still be joined (not started, not
//     full) of the "SceneId", or of the stages of the "ActivityId", or, with
//     neither, of every co-op stage; each with a seat per player;
//   - "MatchPVERoom": an open auto-match room of the "SceneID" other than the
//     "LastRoom", else an empty id; "MatchPVPRoom" the same among the King
//     battle stages;
//   - "QueryRegionsInfo": the room server listed under regions 1 and 2;
//   - "GetRoomServerInfo", "DeleteRoomInfoServerID": the same list;
//   - "QueryWorldKingRankDatas": the King ladder of every account's points
//     of the week ("DevKingScore", WeeklyLadders), the best 50 but the
//     asker, and the asker's own row ("MyData", its place 0 without points);
//     the rows carry public summaries only; its items are the asker's King
//     tickets as held;
//   - "MatchPVP1V1Room": the room server with an empty id (a new room),
//     for an account that holds a duel entry ticket;
//   - "QueryPVP1V1RankRankDatas": the one-against-one ladder of every
//     account's score of the week ("DevDuelScore"), the best 50, and the
//     asker's own entry; its items are the asker's duel tickets as held;
//     without the ladders both boards are empty but for the asker's row;
//   - the GM routes answer GM accounts only (the access refuses the
//     others); "GMPVP1V1NextWeek" ends the duel's week at once (the asker's
//     week is paid and cleared with it, every other account's with its next
//     request), the others keep nothing;
//   - "MatchRoomHandler.AdmitRoomPlayer" seats a player in a room of the
//     room server ({"AID", "SessionID", "SceneID"}): only for the room
//     server's own requests (the key RoomAdmitter passes), only with the
//     account's live session ("SessionError"), and only when the stage lets
//     the account in; a seat uses one of the day's attempts of the stage's
//     activity, and a seat of the King battle or the duel takes its entry
//     ticket. Without a session table every seat is refused.
void RegisterRoomRoutes(DevServer& inServer, RoomEndpoint inRoomServer, const RoomAccountAccess& inAccess,
                        RoomContent inContent, std::shared_ptr<const SessionTable> inSessions = nullptr,
                        std::shared_ptr<const WeeklyLadders> inLadders = nullptr, RoomAccountFind inAccounts = {});

// The room server's admission check (roomserver::AdmissionCheck): the route
// above, run in-process; the refusal's id, or none for a seat. Any thread.
std::function<std::optional<std::string>(const std::string& inAccountID, const std::string& inSession,
                                         const std::string& inScene)>
RoomAdmitter(const DevServer& inServer);

// Pays a co-op room's win to one account as the game server pays a stage
// clear: the "StageHandler.EndGame" route of this server, three stars, with
// the reward, for the team the player brought (the heroes' experience and
// their pets' love); the attempt was counted when the player took its seat.
// The stage result it answered, or none (an error answer, a server that
// does not answer). Blocks until the answer; any thread.
std::function<std::optional<boost::json::object>(const std::string& inAccountID, const std::string& inScene,
                                                  const std::vector<std::string>& inTeam)>
RoomResultPayer(const DevServer& inServer);

}  // namespace devserver
