/*
 * Matches players to the rooms of one room server on the loopback address, and carries stage data
 * and results between that server and the accounts. RegisterRoomRoutes shares one Matchmaking
 * among its handlers: it asks the room server for its open rooms on each request and judges them
 * by the stage table read by ReadRoomContent. Handlers that need the player go through the account
 * access and take an empty account as one the server does not keep. ReadRoomBattles derives battle
 * rules from the level designs, and RoomResultPayer pays a finished battle by running the stage
 * route's handler in-process.
 */
#include "RoomRoutes.h"

#include "AccountJson.h"
#include "Authority.h"

#include <httplib.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

namespace devserver {

namespace {

// The stage table's King battle kind.
constexpr int kKingBattleType = 6;
// The King battle's entry ticket.
constexpr std::string_view kKingEntryItem = "65";

// Where the client should connect. An empty room ID means no existing room was chosen.
boost::json::object EndPoint(std::string inRoomID, int inPort) {
  return {{"ID", std::move(inRoomID)}, {"IP", "127.0.0.1"}, {"Port", inPort}, {"Domain", ""}};
}

// Ids are text; a whole number stands for its decimal text.
std::string IDOf(const boost::json::object& inData, std::string_view inKey) {
  // A missing key and any other kind of value both give an empty id, which callers treat as not
  // asked for; 1203 and "1203" give the same id.
  auto it = inData.find(inKey);
  if (it == inData.end()) return {};
  if (const boost::json::string* text = it->value().if_string()) return std::string(*text);
  if (it->value().is_int64()) return std::to_string(it->value().get_int64());
  return {};
}

// The room server's callbacks and the stage table, fixed once the routes are registered. Room
// lists are not kept here: each call of Rooms fetches the present state, so a room may fill or
// start between two requests.
struct Matchmaking {
  RoomEndpoint server;
  RoomContent content;

  std::vector<OpenRoom> Rooms() const { return server.rooms ? server.rooms() : std::vector<OpenRoom>{}; }
  // Null for a scene the table lacks, which is each scene when no content was read; callers must
  // check. The pointer stays good as long as this object.
  const RoomStage* Stage(std::string_view inScene) const {
    auto it = content.stages.find(inScene);
    return it == content.stages.end() ? nullptr : &it->second;
  }
  // With a room size of 4, a waiting room of 3 can be joined, while one of 4, or one already
  // started, cannot.
  bool Joinable(const OpenRoom& inRoom) const { return !inRoom.started && inRoom.players < content.roomSize; }

  // The room server reports how many sit in a room, not who: the list
  // shows a seat per player.
  static boost::json::array Members(const OpenRoom& inRoom) {
    boost::json::array members;
    for (std::size_t i = 0; i < inRoom.players; ++i)
      members.push_back(boost::json::object{{"Name", "Player " + std::to_string(i + 1)}});
    return members;
  }

  // A room whose stage is unknown is still listed, with a fight value of 0.
  boost::json::object Listed(const OpenRoom& inRoom) const {
    const RoomStage* stage = Stage(inRoom.scene);
    return {{"_id", inRoom.id},
            {"ServerID", 1},
            {"SceneID", inRoom.scene},
            {"FightValue", stage ? stage->minFightValue : 0},
            {"AutoMatch", inRoom.autoMatch},
            {"IP", "127.0.0.1"},
            {"Domain", ""},
            {"Port", server.port},
            {"Count", static_cast<std::int64_t>(inRoom.players)},
            {"Players", Members(inRoom)}};
  }

  // Both regions lead to the same room server, so the client's choice of region changes nothing.
  boost::json::object Servers() const {
    boost::json::array list;
    for (int region : {1, 2})
      list.push_back(boost::json::object{
          {"_id", region}, {"Region", region}, {"IP", "127.0.0.1"}, {"Domain", ""}, {"Port", server.port}, {"Count", 0}});
    return {{"InfoList", std::move(list)}};
  }

  template <class Pick>
  Reply Match(Pick inPick, std::string_view inLastRoom) const {
    // The first fitting room in the room server's order wins; fuller rooms are not preferred.
    // Rooms not open to automatic matching are passed over even when they have a free seat.
    for (const OpenRoom& room : Rooms())
      if (room.autoMatch && Joinable(room) && room.id != inLastRoom && inPick(room))
        return Reply::Json(EndPoint(room.id, server.port));
    // No room fits: the empty ID still comes with the port, so the client can go there for a new
    // room.
    return Reply::Json(EndPoint("", server.port));
  }
};

}  // namespace

// An empty path gives no stages, and then no fight value or level is demanded and no room counts
// as a King room. Rows without an ID are skipped; of two rows with the same ID the later one
// stays.
RoomContent ReadRoomContent(const std::filesystem::path& inContent) {
  RoomContent content;
  if (inContent.empty()) return content;
  for (auto& row : ReadContentTable(inContent / "StaticData" / "SCENE.txt")) {
    if (row["ID"].empty()) continue;
    content.stages[row["ID"]] = RoomStage{row["Activity"], static_cast<int>(ToNumber(row["SceneType"])),
                                          ToNumber(row["MinFightValue"]), ToNumber(row["MinLevel"])};
  }
  return content;
}

void RegisterRoomRoutes(DevServer& inServer, RoomEndpoint inRoomServer) {
  // Without the accounts nothing of theirs is checked, and no one is a GM.
  RegisterRoomRoutes(
      inServer, std::move(inRoomServer),
      [](RoomAccountHandler inHandler) -> DevServer::Handler {
        return [inHandler](const ReceivedRequest& request) {
          if (GmAccounts::IsGmRoute(request.route))
            return Reply::Error(GmAccounts::kRefusedID, GmAccounts::kRefusedMessage);
          // The empty object is the sign for "no account" that the handlers test with empty(), so
          // they skip their checks. It is fresh for each request, and what a handler writes to it
          // is lost.
          boost::json::object none;
          return inHandler(request, none);
        };
      },
      {});
}

void RegisterRoomRoutes(DevServer& inServer, RoomEndpoint inRoomServer, const RoomAccountAccess& inAccess,
                        RoomContent inContent) {
  // Each handler holds a share, so the data lives as long as the routes do; const keeps handlers
  // from changing what others read.
  auto match = std::make_shared<const Matchmaking>(Matchmaking{std::move(inRoomServer), std::move(inContent)});
  using Request = const ReceivedRequest&;
  using Account = boost::json::object&;

  inServer.On("MatchRoomHandler.GetServerIP",
              [match](Request) { return Reply::Json(EndPoint("", match->server.port)); });
  // The fight value is checked for accounts the server keeps; a request
  // naming none is answered as before accounts were known here.
  DevServer::Handler fightCheck = inAccess([match](Request request, Account account) {
    const std::string roomID = IDOf(request.data, "RoomID");
    for (const OpenRoom& room : match->Rooms()) {
      if (room.id != roomID) continue;
      const RoomStage* stage = match->Stage(room.scene);
      // With a minimum of 3000, an account at 2999 is refused and one at 3000 goes in. A scene
      // without a stage row has no minimum.
      if (stage && !account.empty() && Number(InfoOf(account), "FightValue") < stage->minFightValue)
        return Reply::Error("FightValueNotEnoughError", "the fight value is below the stage's");
    }
    return Reply::Json(EndPoint(roomID, match->server.port));
  });
  inServer.On("MatchRoomHandler.GetRoomServerIP", [match, fightCheck](Request request) {
    const std::string roomID = IDOf(request.data, "RoomID");
    // The callback may be unset, and calling an empty std::function throws, so it is tested first.
    // Without it every room counts as not found.
    if (roomID.empty() || !match->server.hasRoom || !match->server.hasRoom(roomID))
      return Reply::Error("RoomNotFoundError", "no such room");
    Reply checked = fightCheck(request);
    // The account access answers an unknown account with an error whose body starts with
    // "NoAccount_"; only that refusal is turned into the room's address. Others, such as a fight
    // value too low, reach the client.
    if (checked.body.rfind("NoAccount_", 0) == 0) return Reply::Json(EndPoint(roomID, match->server.port));
    return checked;
  });
  inServer.On("MatchRoomHandler.QueryRoomList", [match](Request request) {
    const std::string scene = IDOf(request.data, "SceneId");
    const std::string activity = IDOf(request.data, "ActivityId");
    boost::json::array infos;
    // The scene outranks the activity: when both are sent, only the scene is compared. Asking by
    // activity needs the room's stage row, while asking by scene works without content.
    for (const OpenRoom& room : match->Rooms()) {
      if (!match->Joinable(room)) continue;
      const RoomStage* stage = match->Stage(room.scene);
      // Neither asked: the rooms of every activity stage but the King battle's.
      const bool wanted =
          (!scene.empty() && room.scene == scene) ||
          (scene.empty() && !activity.empty() && stage && stage->activity == activity) ||
          (scene.empty() && activity.empty() && stage && !stage->activity.empty() && stage->sceneType != kKingBattleType);
      if (wanted) infos.push_back(match->Listed(room));
    }
    return Reply::Json({{"Infos", std::move(infos)}});
  });
  inServer.On("MatchRoomHandler.MatchPVERoom", [match](Request request) {
    const std::string scene = IDOf(request.data, "SceneID");
    // LastRoom keeps a player who asks again from being sent to the room just left. If that was
    // the only fitting room, the answer is the empty ID.
    return match->Match([&](const OpenRoom& room) { return room.scene == scene; }, IDOf(request.data, "LastRoom"));
  });
  // The King battle takes an entry ticket and the level of its stage; an
  // account the server does not keep is matched as before.
  inServer.On("MatchRoomHandler.MatchPVPRoom", inAccess([match](Request, Account account) {
    if (!account.empty()) {
      // The strictest King stage decides: minimum levels 20 and 30 demand 30, since the room is
      // not picked yet. Without King stages the demand stays 0.
      std::int64_t level = 0;
      for (const auto& [id, stage] : match->content.stages)
        if (stage.sceneType == kKingBattleType) level = std::max(level, stage.minLevel);
      if (Number(InfoOf(account), "Level") < level)
        return Reply::Error("Stage no open", "the account's level is below the King battle's");
      // Tickets may lie in several entries, so their counts are summed: entries of 0 and 1 are
      // enough. This only counts them; no ticket is removed from the account here.
      std::int64_t tickets = 0;
      for (const boost::json::value& item : ArrayAt(account, "Items"))
        if (item.is_object() && Text(item.as_object(), "_StaticID") == kKingEntryItem)
          tickets += Number(item.as_object(), "Count");
      if (tickets < 1) return Reply::Error("Item not enough", "no King entry ticket");
    }
    // No last room is passed, so a player may be matched to the same King room again.
    return match->Match(
        [&](const OpenRoom& room) {
          const RoomStage* stage = match->Stage(room.scene);
          return stage && stage->sceneType == kKingBattleType;
        },
        {});
  }));
  for (const char* route : {"MatchRoomHandler.QueryRegionsInfo", "MatchRoomHandler.GetRoomServerInfo",
                            "MatchRoomHandler.DeleteRoomInfoServerID"})
    inServer.On(route, [match](Request) { return Reply::Json(match->Servers()); });
  inServer.On("MatchRoomHandler.QueryWorldKingRankDatas", inAccess([](Request, Account account) {
                // Only the player's fight value is real. The rank is fixed at 3, the place left
                // free between the made-up ranks 2 and 4, whatever the value is.
                const std::int64_t fight = account.empty() ? 0 : Number(InfoOf(account), "FightValue");
                boost::json::array others{
                    boost::json::object{{"Name", "Aria"}, {"FightValue", 5200}, {"Guild", "Dawn"}, {"Rank", 1}},
                    boost::json::object{{"Name", "Bram"}, {"FightValue", 4100}, {"Rank", 2}},
                    boost::json::object{{"Name", "Cato"}, {"FightValue", 900}, {"Rank", 4}}};
                return Reply::Json(
                    {{"MyData", boost::json::object{{"FightValue", fight}, {"Rank", 3}}}, {"RankList", std::move(others)}});
              }));
  // One against one: a new room every time; the room server's AI fills the
  // second seat when no one joins.
  inServer.On("MatchRoomHandler.MatchPVP1V1Room",
              inAccess([match](Request, Account) { return Reply::Json(EndPoint("", match->server.port)); }));
  inServer.On("MatchRoomHandler.QueryPVP1V1RankRankDatas", inAccess([](Request, Account account) {
                // Works on a copy, and an empty account gets blank info, so its "_id" and "Name"
                // go out as empty texts.
                const boost::json::object info = account.empty() ? boost::json::object{} : InfoOf(account);
                auto text = [&info](std::string_view key) {
                  auto it = info.find(key);
                  return it != info.end() && it->value().is_string() ? std::string(it->value().get_string())
                                                                     : std::string();
                };
                // The score lies on the account itself, not in its info; a missing or non-integer
                // one counts as 0. The player's rank is sent as 0 and not worked out from the
                // score.
                auto score = account.find("PVP1V1Score");
                const std::int64_t own = score != account.end() && score->value().is_int64() ? score->value().get_int64() : 0;
                boost::json::array ranks{
                    boost::json::object{{"_id", "npc-1"}, {"Rank", 1}, {"Name", "Aria"}, {"Value", 2450}},
                    boost::json::object{{"_id", "npc-2"}, {"Rank", 2}, {"Name", "Bram"}, {"Value", 1210}},
                    boost::json::object{{"_id", "npc-3"}, {"Rank", 3}, {"Name", "Cato"}, {"Value", 320}}};
                return Reply::Json({{"Ranks", std::move(ranks)},
                                    {"PlayerData", boost::json::object{{"_id", text("_id")},
                                                                       {"Rank", 0},
                                                                       {"Name", text("Name")},
                                                                       {"Value", own}}},
                                    {"Items", boost::json::array{}}});
              }));
  // These answer Ok and store nothing, yet still go through the account access so that its
  // refusals apply to them too.
  for (const char* route : {"MatchRoomHandler.GMSetKingScore", "MatchRoomHandler.GMKingPVPEndGame",
                            "MatchRoomHandler.GMPVP1V1EndGame", "MatchRoomHandler.GMPVP1V1AddScore",
                            "MatchRoomHandler.GMPVP1V1NextWeek"})
    inServer.On(route, inAccess([](Request, Account) { return Reply::Ok(); }));
}

// Finds the stages the room server can run a battle for, keyed by stage ID. The scene table picks
// the candidates by scene type, and each one's level design file is searched as plain text for
// monsters and a time limit, without parsing it.
std::map<std::string, RoomBattle, std::less<>> ReadRoomBattles(const std::filesystem::path& inContent) {
  std::map<std::string, RoomBattle, std::less<>> battles;
  if (inContent.empty()) return battles;
  for (auto& row : ReadContentTable(inContent / "StaticData" / "SCENE.txt")) {
    const std::string& type = row["SceneType"];
    if (row["ID"].empty() || (type != "5" && type != "6" && type != "13" && type != "17")) continue;
    // A design that cannot be opened reads as empty text: no monsters and no limit, so only a King
    // stage survives the test below.
    std::ifstream design(inContent / "LevelDesign" / (row["LevelDesign"] + ".prefab"), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(design)), std::istreambuf_iterator<char>());
    RoomBattle battle;
    battle.sceneType = std::atoi(type.c_str());
    constexpr std::string_view kMonster = "\"MonsterBornControl\"";
    // Each quoted occurrence counts as one monster: a design naming it three times gives 3. The
    // quotes keep longer names that merely contain the word from counting.
    for (std::size_t at = text.find(kMonster); at != std::string::npos; at = text.find(kMonster, at + 1))
      ++battle.monsters;
    constexpr std::string_view kLimit = "\"LimitTime\":";
    if (const std::size_t at = text.find(kLimit); at != std::string::npos) {
      // strtol skips blanks and stops at the first character that is no digit, so "180," gives 180
      // seconds. Only the first limit in the file is read; zero, a negative number or no number
      // leaves RoomBattle's default.
      const long seconds = std::strtol(text.c_str() + at + kLimit.size(), nullptr, 10);
      if (seconds > 0) battle.timeLimit = std::chrono::seconds(seconds);
    }
    // A battle needs something to fight: a stage without monsters is left out, except the King
    // battle, where players face each other.
    if (battle.monsters > 0 || battle.sceneType == kKingBattleType) battles[row["ID"]] = battle;
  }
  return battles;
}

// The returned function keeps a plain pointer, so the server must outlive it. It gives the stage
// route's answer as an object, or nullopt when the server is not running, the route is absent or
// the call fails.
std::function<std::optional<boost::json::object>(const std::string&, const std::string&)> RoomResultPayer(
    const DevServer& inServer) {
  const DevServer* server = &inServer;
  return [server](const std::string& inAccountID, const std::string& inScene) -> std::optional<boost::json::object> {
    if (!server->running()) return std::nullopt;
    // In-process, past the session gate: the room server holds no player's
    // session, and over the wire its request was refused as a client's.
    const DevServer::Handler handler = server->HandlerOf("StageHandler.EndGame");
    // The handler is looked up on each call, so the stage routes may be registered after this
    // function was made.
    if (!handler) return std::nullopt;
    ReceivedRequest request;
    request.method = "POST";
    request.route = "StageHandler.EndGame";
    // Built like a client's own end-of-stage request, so the account is paid by the same rules.
    // The stars are always sent as "111", whatever happened in the room.
    request.data = {{"AID", inAccountID},
                    {"SceneData", boost::json::object{{"SceneID", inScene}, {"StarString", "111"}}},
                    {"GetReward", 1}};
    const Reply answer = handler(request);
    // Only the status and the shape of the body are checked here: an error sent with status 200
    // and an object body is handed on to the caller as it is.
    if (answer.status != 200) return std::nullopt;
    boost::system::error_code ec;
    boost::json::value parsed = boost::json::parse(answer.body, ec);
    if (ec || !parsed.is_object()) return std::nullopt;
    return parsed.get_object();
  };
}

}  // namespace devserver
