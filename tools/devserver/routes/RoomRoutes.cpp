#include "routes/RoomRoutes.h"

#include "rules/AccountJson.h"
#include "rules/Authority.h"
#include "rules/Economy.h"
#include "world/GameClock.h"
#include "rules/GameDays.h"

#include <httplib.h>
#include <openssl/crypto.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>

namespace devserver {

namespace {

// The stage table's kinds of the modes with rules of their own.
constexpr int kKingBattleType = 6;
constexpr int kDuelBattleType = 15;
constexpr int kAbyssBattleType = 17;
// A duel's room holds its two players.
constexpr std::size_t kDuelSeats = 2;
// The entry tickets of the King battle and of the duel.
constexpr std::string_view kKingEntryItem = kKingTicketItem;
constexpr std::string_view kDuelEntryItem = kDuelTicketItem;
constexpr std::string_view kAdmitRoute = "MatchRoomHandler.AdmitRoomPlayer";

// The error text of a refusal by its id.
Reply Refused(const std::string& inID) { return Reply::Error(inID, "the stage does not let the account in"); }

boost::json::object EndPoint(std::string inRoomID, int inPort) {
  return {{"ID", std::move(inRoomID)}, {"IP", "127.0.0.1"}, {"Port", inPort}, {"Domain", ""}};
}

// Ids are text; a whole number stands for its decimal text.
std::string IDOf(const boost::json::object& inData, std::string_view inKey) {
  auto it = inData.find(inKey);
  if (it == inData.end()) return {};
  if (const boost::json::string* text = it->value().if_string()) return std::string(*text);
  if (it->value().is_int64()) return std::to_string(it->value().get_int64());
  return {};
}

struct Matchmaking {
  RoomEndpoint server;
  RoomContent content;

  std::vector<OpenRoom> Rooms() const { return server.rooms ? server.rooms() : std::vector<OpenRoom>{}; }
  const RoomStage* Stage(std::string_view inScene) const {
    auto it = content.stages.find(inScene);
    return it == content.stages.end() ? nullptr : &it->second;
  }
  bool Joinable(const OpenRoom& inRoom) const { return !inRoom.started && inRoom.players < content.roomSize; }
  // A seat per player: the public summary of an account the server keeps
  // (found by its id), else the name its room record carries, as the
  // room server's AI has no account here.
  static boost::json::array Members(const OpenRoom& inRoom, const std::map<std::string, boost::json::object>& inKept) {
    boost::json::array members;
    for (std::size_t i = 0; i < inRoom.players; ++i) {
      const std::string id = i < inRoom.accounts.size() ? inRoom.accounts[i] : std::string();
      auto kept = inKept.find(id);
      if (kept != inKept.end()) {
        members.push_back(kept->second);
        continue;
      }
      const std::string name = i < inRoom.names.size() ? inRoom.names[i] : std::string();
      members.push_back(boost::json::object{{"AID", id}, {"Name", name}});
    }
    return members;
  }

  boost::json::object Listed(const OpenRoom& inRoom,
                             const std::map<std::string, boost::json::object>& inKept = {}) const {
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
            {"Players", Members(inRoom, inKept)}};
  }

  boost::json::object Servers() const {
    boost::json::array list;
    for (int region : {1, 2})
      list.push_back(boost::json::object{
          {"_id", region}, {"Region", region}, {"IP", "127.0.0.1"}, {"Domain", ""}, {"Port", server.port}, {"Count", 0}});
    return {{"InfoList", std::move(list)}};
  }

  // The first open room the pick takes, else an empty id (a new room). A
  // co-op room is offered only when its master switched auto-match on; the
  // King battle's and the duel's rooms are the matchmaking's own, whatever
  // the switch.
  template <class Pick>
  Reply Match(Pick inPick, std::string_view inLastRoom, bool inAutoMatchOnly = true) const {
    for (const OpenRoom& room : Rooms())
      if ((room.autoMatch || !inAutoMatchOnly) && Joinable(room) && room.id != inLastRoom && inPick(room))
        return Reply::Json(EndPoint(room.id, server.port));
    return Reply::Json(EndPoint("", server.port));
  }
};

// The ticket a seat of the stage's kind takes; none for the other kinds.
std::string_view EntryTicketOf(const RoomContent& inContent, std::string_view inScene) {
  auto stage = inContent.stages.find(inScene);
  if (stage == inContent.stages.end()) return {};
  if (stage->second.sceneType == kKingBattleType) return kKingEntryItem;
  if (stage->second.sceneType == kDuelBattleType) return kDuelEntryItem;
  return {};
}

// A ladder row's face: what every player may see of another.
boost::json::object LadderFace(const boost::json::object& inAccount) {
  const boost::json::value* info = inAccount.if_contains("Info");
  return info && info->is_object() ? PublicInfo(info->get_object()) : boost::json::object{};
}

boost::json::array LeaderOf(const boost::json::object& inFace) {
  const std::string leader = Text(inFace, "Leader");
  return leader.empty() ? boost::json::array{} : boost::json::array{boost::json::value(leader)};
}

boost::json::object KingRow(const boost::json::object& inAccount, std::int64_t inPoints, std::int64_t inRank) {
  const boost::json::object face = LadderFace(inAccount);
  return {{"Name", Text(face, "Name")},          {"FightValue", Number(face, "FightValue")},
          {"Guild", Text(face, "GName")},         {"HeadPic", Text(face, "HeadPic")},
          {"HeadFrame", Text(face, "HeadFrame")}, {"RoleIDs", LeaderOf(face)},
          {"Score", inPoints},                    {"Rank", inRank}};
}

boost::json::object DuelRow(const boost::json::object& inAccount, std::int64_t inPoints, std::int64_t inRank) {
  const boost::json::object face = LadderFace(inAccount);
  return {{"_id", Text(face, "_id")},         {"Rank", inRank},
          {"Name", Text(face, "Name")},        {"Icon", Text(face, "HeadPic")},
          {"Frame", Text(face, "HeadFrame")},  {"RoleIDs", LeaderOf(face)},
          {"SecendValue", Text(face, "GName")}, {"Value", inPoints}};
}

constexpr std::size_t kLadderRows = 50;

// The account's stacks of a ticket as held: the client copies their state.
boost::json::array HeldStacks(const boost::json::object& inAccount, std::string_view inTicket) {
  boost::json::array stacks;
  if (const boost::json::value* items = inAccount.if_contains("Items"); items && items->is_array())
    for (const boost::json::value& item : items->as_array())
      if (item.is_object() && Text(item.as_object(), "_StaticID") == inTicket) stacks.push_back(item);
  return stacks;
}

// A ladder's board as a window shows it: the first places and the asker's.
struct Board {
  std::vector<WeeklyLadders::Place> top;
  WeeklyLadders::Place own;
};
Board BoardOf(const RoomContent& inContent, const WeeklyLadders* inLadders, WeeklyLadder inLadder,
              const ReceivedRequest& inRequest, const boost::json::object& inAccount, std::size_t inRows) {
  Board board;
  const std::int64_t now = GameNow();
  board.own.account = &inAccount;
  board.own.points = inContent.days ? inContent.days->PointsOf(inAccount, inLadder, now)
                                    : GameDays::KeptPointsOf(inAccount, inLadder);
  if (!inLadders) return board;
  board.top = inLadders->Top(inLadder, now, inRows);
  // The access found the asker by the request's account id.
  board.own.rank = inLadders->PlaceOf(inLadder, now, Text(inRequest.data, "AID")).rank;
  return board;
}

}  // namespace

const std::string& RoomServerKey() {
  static const std::string key = [] {
    std::random_device device;
    std::string text;
    for (int i = 0; i < 4; ++i) text += std::to_string(device());
    return text;
  }();
  return key;
}

bool IsRoomServerKey(std::string_view inKey) {
  const std::string& key = RoomServerKey();
  return inKey.size() == key.size() && CRYPTO_memcmp(inKey.data(), key.data(), key.size()) == 0;
}

std::int64_t TicketMark(std::int64_t inNow) {
  return DayOf(inNow) * (24 / kKingTicketHours) + (inNow - DayOf(inNow) * 86400) / (kKingTicketHours * 3600);
}

std::string TicketMarkKey(std::string_view inTicket) {
  // The King's key predates the duel's refill: kept worlds hold it.
  return inTicket == kKingTicketItem ? "DevKingTicketMark" : "DevTicketMark" + std::string(inTicket);
}

std::optional<boost::json::object> RefillTickets(boost::json::object& ioAccount, std::string_view inTicket,
                                                 std::int64_t inLimit, std::int64_t inNow) {
  const std::int64_t mark = TicketMark(inNow);
  const std::string key = TicketMarkKey(inTicket);
  if (ioAccount.contains(key) && Number(ioAccount, key) >= mark) return std::nullopt;
  ioAccount[key] = mark;
  boost::json::array& items = ArrayAt(ioAccount, "Items");
  boost::json::object* stack = nullptr;
  std::int64_t held = 0;
  for (boost::json::value& item : items)
    if (item.is_object() && Text(item.as_object(), "_StaticID") == inTicket) {
      held += Number(item.as_object(), "Count");
      if (!stack) stack = &item.as_object();
    }
  if (held >= inLimit) return std::nullopt;
  const std::int64_t added = inLimit - held;
  if (stack) {
    (*stack)["Count"] = Number(*stack, "Count") + added;
    return boost::json::object{{"_id", Text(*stack, "_id")}, {"_StaticID", inTicket}, {"Count", added}};
  }
  boost::json::object entry{{"_id", Text(InfoOf(ioAccount), "_id") + "-ticket" + std::string(inTicket) + "-" + std::to_string(mark)},
                            {"_StaticID", inTicket},
                            {"Count", added}};
  items.push_back(entry);
  SyncBagCount(ioAccount);
  return entry;
}

RoomContent ReadRoomContent(const std::filesystem::path& inContent) {
  RoomContent content;
  if (inContent.empty()) return content;
  for (auto& row : ReadContentTable(inContent / "StaticData" / "SCENE.txt")) {
    if (row["ID"].empty()) continue;
    content.stages[row["ID"]] = RoomStage{row["Activity"], static_cast<int>(ToNumber(row["SceneType"])),
                                          ToNumber(row["MinFightValue"]), ToNumber(row["MinLevel"])};
  }
  content.abyssScenes = ReadAbyssScenes(inContent);
  return content;
}

std::vector<std::string> ReadAbyssScenes(const std::filesystem::path& inContent) {
  std::vector<std::string> scenes;
  if (inContent.empty()) return scenes;
  for (auto& row : ReadContentTable(inContent / "StaticData" / "SCENE.txt"))
    if (row["SceneType"] == "17" && row["ClassID"] == "0" && row["VERSION_SWITCH"].empty() && !row["ID"].empty())
      scenes.push_back(row["ID"]);
  return scenes;
}

std::string RoomEntryRefusal(const RoomContent& inContent, boost::json::object& ioAccount, std::string_view inScene,
                             std::int64_t inNow) {
  auto found = inContent.stages.find(inScene);
  // Without the stage table there is nothing to hold a room to.
  if (found == inContent.stages.end()) return inContent.stages.empty() ? "" : "StaticData not found";
  const RoomStage& stage = found->second;
  if (Number(InfoOf(ioAccount), "Level") < stage.minLevel) return "Stage no open";
  if (Number(InfoOf(ioAccount), "FightValue") < stage.minFightValue) return "FightValueNotEnoughError";
  if (stage.sceneType == kKingBattleType && HeldUnits(ioAccount, kKingEntryItem) < 1) return "Item not enough";
  if (stage.sceneType == kDuelBattleType && HeldUnits(ioAccount, kDuelEntryItem) < 1) return "Item not enough";
  if (stage.sceneType == kAbyssBattleType) {
    // The layers are passed in their order: the next one at most.
    const auto layer = std::find(inContent.abyssScenes.begin(), inContent.abyssScenes.end(), inScene);
    const boost::json::value* abyss = ioAccount.if_contains("DevAbyss");
    const boost::json::object none;
    const boost::json::object& record = abyss && abyss->is_object() ? abyss->get_object() : none;
    const std::int64_t last = record.contains("LastSceneLv") ? Number(record, "LastSceneLv") : -1;
    if (layer != inContent.abyssScenes.end() && layer - inContent.abyssScenes.begin() > last + 1) return "Stage no open";
  }
  if (const EconomyContent* economy = inContent.economy.get()) {
    const std::string activity =
        ActivityRefusal(*economy, ioAccount, inScene, PreSceneCleared(*economy, ioAccount, inScene), inNow);
    if (!activity.empty()) return activity;
    const std::int64_t entries = EntriesToday(ioAccount, inScene, inNow);
    auto row = economy->stages.find(inScene);
    if (row != economy->stages.end() && row->second.passLimit >= 1 && entries >= row->second.passLimit)
      return "Times not enough";
    // Looked up after the attempt record is made, which may move the header.
    boost::json::object& info = InfoOf(ioAccount);
    RefillEnergy(*economy, info, inNow);
    if (Number(info, "Energy") < EntryEnergy(*economy, inScene, entries + 1)) return "EnergyNotEnough";
  }
  return "";
}

void RegisterRoomRoutes(DevServer& inServer, RoomEndpoint inRoomServer) {
  // Without the accounts nothing of theirs is checked, and no one is a GM.
  RegisterRoomRoutes(
      inServer, std::move(inRoomServer),
      [](RoomAccountHandler inHandler) -> DevServer::Handler {
        return [inHandler](const ReceivedRequest& request) {
          if (GmAccounts::IsGmRoute(request.route))
            return Reply::Error(GmAccounts::kRefusedID, GmAccounts::kRefusedMessage);
          boost::json::object none;
          return inHandler(request, none);
        };
      },
      {});
}

void RegisterRoomRoutes(DevServer& inServer, RoomEndpoint inRoomServer, const RoomAccountAccess& inAccess,
                        RoomContent inContent, std::shared_ptr<const SessionTable> inSessions,
                        std::shared_ptr<const WeeklyLadders> inLadders, RoomAccountFind inAccounts) {
  auto match = std::make_shared<const Matchmaking>(Matchmaking{std::move(inRoomServer), std::move(inContent)});
  using Request = const ReceivedRequest&;
  using Account = boost::json::object&;

  inServer.On("MatchRoomHandler.GetServerIP",
              [match](Request) { return Reply::Json(EndPoint("", match->server.port)); });
  // The room's stage is asked whether it lets the account in before the
  // client connects, so the player meets the refusal on the matchmaking
  // screen; the seat itself is checked again, and counted, by the room
  // server's admission. A request naming no account the server keeps is
  // answered as before accounts were known here.
  DevServer::Handler entryCheck = inAccess([match](Request request, Account account) {
    const std::string roomID = IDOf(request.data, "RoomID");
    for (const OpenRoom& room : match->Rooms()) {
      if (room.id != roomID || account.empty()) continue;
      if (const std::string refusal = RoomEntryRefusal(match->content, account, room.scene, GameNow()); !refusal.empty())
        return Refused(refusal);
    }
    return Reply::Json(EndPoint(roomID, match->server.port));
  });
  inServer.On("MatchRoomHandler.GetRoomServerIP", [match, entryCheck](Request request) {
    const std::string roomID = IDOf(request.data, "RoomID");
    if (roomID.empty() || !match->server.hasRoom || !match->server.hasRoom(roomID))
      return Reply::Error("RoomNotFoundError", "no such room");
    Reply checked = entryCheck(request);
    if (checked.body.rfind("NoAccount_", 0) == 0) return Reply::Json(EndPoint(roomID, match->server.port));
    return checked;
  });
  // The rooms' seats show who sits there as the server keeps them: the
  // accounts are found under the account lock of the request.
  const auto roomList = [match](Request request, const RoomAccountFind& inAccounts) {
    const std::string scene = IDOf(request.data, "SceneId");
    const std::string activity = IDOf(request.data, "ActivityId");
    std::vector<OpenRoom> rooms;
    std::map<std::string, boost::json::object> kept;
    for (const OpenRoom& room : match->Rooms()) {
      if (!match->Joinable(room)) continue;
      const RoomStage* stage = match->Stage(room.scene);
      // Neither asked: the rooms of every activity stage but the King battle's.
      const bool wanted =
          (!scene.empty() && room.scene == scene) ||
          (scene.empty() && !activity.empty() && stage && stage->activity == activity) ||
          (scene.empty() && activity.empty() && stage && !stage->activity.empty() && stage->sceneType != kKingBattleType);
      if (!wanted) continue;
      rooms.push_back(room);
      for (const std::string& id : room.accounts) kept.emplace(id, boost::json::object{});
    }
    if (inAccounts)
      for (auto& [id, seat] : kept)
        if (const boost::json::object* account = inAccounts(id)) seat = PublicSubInfo(InfoOf(*account));
    std::erase_if(kept, [](const auto& inSeat) { return inSeat.second.empty(); });
    boost::json::array infos;
    for (const OpenRoom& room : rooms) infos.push_back(match->Listed(room, kept));
    return Reply::Json({{"Infos", std::move(infos)}});
  };
  DevServer::Handler keptList = inAccess(
      [roomList, inAccounts](Request request, Account) { return roomList(request, inAccounts); });
  inServer.On("MatchRoomHandler.QueryRoomList", [roomList, keptList](Request request) {
    Reply listed = keptList(request);
    if (listed.body.rfind("NoAccount_", 0) == 0) return roomList(request, {});
    return listed;
  });
  DevServer::Handler pveMatch = inAccess([match](Request request, Account account) {
    const std::string scene = IDOf(request.data, "SceneID");
    if (!account.empty())
      if (const std::string refusal = RoomEntryRefusal(match->content, account, scene, GameNow()); !refusal.empty())
        return Refused(refusal);
    return match->Match([&](const OpenRoom& room) { return room.scene == scene; }, IDOf(request.data, "LastRoom"));
  });
  inServer.On("MatchRoomHandler.MatchPVERoom", [match, pveMatch](Request request) {
    Reply matched = pveMatch(request);
    if (matched.body.rfind("NoAccount_", 0) != 0) return matched;
    const std::string scene = IDOf(request.data, "SceneID");
    return match->Match([&](const OpenRoom& room) { return room.scene == scene; }, IDOf(request.data, "LastRoom"));
  });
  // The King battle takes an entry ticket and the level of its stage; an
  // account the server does not keep is matched as before.
  inServer.On("MatchRoomHandler.MatchPVPRoom", inAccess([match](Request, Account account) {
    if (!account.empty()) {
      // The least level of the King stages: the window plays one of them,
      // and the seat holds the account to its room's own stage.
      std::optional<std::int64_t> level;
      for (const auto& [id, stage] : match->content.stages)
        if (stage.sceneType == kKingBattleType) level = std::min(level.value_or(stage.minLevel), stage.minLevel);
      if (level && Number(InfoOf(account), "Level") < *level)
        return Reply::Error("Stage no open", "the account's level is below the King battle's");
      if (HeldUnits(account, kKingEntryItem) < 1) return Reply::Error("Item not enough", "no King entry ticket");
    }
    return match->Match(
        [&](const OpenRoom& room) {
          const RoomStage* stage = match->Stage(room.scene);
          return stage && stage->sceneType == kKingBattleType;
        },
        {}, false);
  }));
  for (const char* route : {"MatchRoomHandler.QueryRegionsInfo", "MatchRoomHandler.GetRoomServerInfo",
                            "MatchRoomHandler.DeleteRoomInfoServerID"})
    inServer.On(route, [match](Request) { return Reply::Json(match->Servers()); });
  inServer.On("MatchRoomHandler.QueryWorldKingRankDatas", inAccess([match, inLadders](Request request, Account account) {
                const Board board =
                    BoardOf(match->content, inLadders.get(), WeeklyLadder::King, request, account, kLadderRows + 1);
                boost::json::array others;
                for (const WeeklyLadders::Place& place : board.top)
                  if (place.account != board.own.account && others.size() < kLadderRows)
                    others.push_back(KingRow(*place.account, place.points, place.rank));
                // The King window asks for the ranking as it opens: the
                // tickets as held come with it, those that came back since
                // among them.
                return Reply::Json({{"MyData", KingRow(account, board.own.points, board.own.rank)},
                                    {"RankList", std::move(others)},
                                    {"Items", HeldStacks(account, kKingTicketItem)}});
              }));
  // One against one: the room of a player who waits alone for a foe, else
  // a new room, whose second seat the room server's AI fills when no one
  // comes.
  inServer.On("MatchRoomHandler.MatchPVP1V1Room", inAccess([match](Request, Account account) {
                if (!account.empty()) {
                  if (HeldUnits(account, kDuelEntryItem) < 1)
                    return Reply::Error("Item not enough", "no duel entry ticket");
                }
                return match->Match(
                    [&](const OpenRoom& room) {
                      const RoomStage* stage = match->Stage(room.scene);
                      return stage && stage->sceneType == kDuelBattleType && room.players < kDuelSeats;
                    },
                    {}, false);
              }));
  inServer.On("MatchRoomHandler.QueryPVP1V1RankRankDatas", inAccess([match, inLadders](Request request, Account account) {
                const Board board =
                    BoardOf(match->content, inLadders.get(), WeeklyLadder::Duel, request, account, kLadderRows);
                boost::json::array ranks;
                for (const WeeklyLadders::Place& place : board.top)
                  ranks.push_back(DuelRow(*place.account, place.points, place.rank));
                // The duel window asks for its board as it opens: the
                // tickets as held come with it.
                return Reply::Json({{"Ranks", std::move(ranks)},
                                    {"PlayerData", DuelRow(account, board.own.points, board.own.rank)},
                                    {"Items", HeldStacks(account, kDuelTicketItem)}});
              }));
  // A seat in a room: the room server asks before it takes the player in,
  // and the seat uses one of the day's attempts.
  DevServer::Handler seat = inAccess([match](Request request, Account account) {
    const std::string scene = IDOf(request.data, "SceneID");
    const std::int64_t now = GameNow();
    if (const std::string refusal = RoomEntryRefusal(match->content, account, scene, now); !refusal.empty())
      return Refused(refusal);
    if (match->content.economy) CountActivityEntry(*match->content.economy, account, scene, now);
    // The King battle's and the duel's ticket goes with the seat, once.
    if (const std::string_view ticket = EntryTicketOf(match->content, scene); !ticket.empty()) TakeOneUnit(account, ticket);
    return Reply::Ok();
  });
  inServer.On(std::string(kAdmitRoute), [sessions = std::move(inSessions), seat](Request request) {
    if (!IsRoomServerKey(Text(request.data, "Key"))) return Reply::Error("NoRight", "only the room server seats players");
    if (!sessions || !sessions->IsLive(Text(request.data, "AID"), Text(request.data, "SessionID")))
      return Reply::Error(SessionTable::kErrorID, "the record's session is not the account's live one");
    return seat(request);
  });
  for (const char* route : {"MatchRoomHandler.GMSetKingScore", "MatchRoomHandler.GMKingPVPEndGame",
                            "MatchRoomHandler.GMPVP1V1EndGame", "MatchRoomHandler.GMPVP1V1AddScore"})
    inServer.On(route, inAccess([](Request, Account) { return Reply::Ok(); }));
  inServer.On("MatchRoomHandler.GMPVP1V1NextWeek", inAccess([match](Request, Account account) {
                if (match->content.days) {
                  match->content.days->EndWeek(WeeklyLadder::Duel);
                  match->content.days->BringUpToDate(account, GameNow());
                }
                return Reply::Ok();
              }));
}

namespace {

float Single(const std::string& inText) {
  float value = 0;
  const auto [end, ec] = std::from_chars(inText.data(), inText.data() + inText.size(), value);
  return ec == std::errc() && end == inText.data() + inText.size() ? value : 0.0f;
}

// The characters of a level design's spawn points: each point's main
// character and its linked ones, one entry per point for the main one.
void SpawnPoints(const boost::json::value& inNode, int& ioPoints, std::vector<std::string>& outCharacters) {
  const boost::json::object* node = inNode.if_object();
  if (!node) return;
  if (const boost::json::value* components = node->if_contains("components"); components && components->is_array())
    for (const boost::json::value& component : components->get_array()) {
      const boost::json::object* held = component.if_object();
      if (!held || Text(*held, "type") != "MonsterBornControl") continue;
      ++ioPoints;
      const boost::json::value* fields = held->if_contains("fields");
      if (!fields || !fields->is_object()) continue;
      for (std::string_view key : {"CharacterStaticID", "SubCharacterStaticID_1", "SubCharacterStaticID_2"})
        if (std::string id = Text(fields->get_object(), key); !id.empty() && id != "0") outCharacters.push_back(id);
    }
  if (const boost::json::value* children = node->if_contains("children"); children && children->is_array())
    for (const boost::json::value& child : children->get_array()) SpawnPoints(child, ioPoints, outCharacters);
}

// A character's battle HP from its attribute row, worked out as the client
// does it: the rows add up in thousandths, and the flat HP with the
// stamina's share, times one and the HP rate, is cut to a whole number, in
// single precision throughout.
std::int64_t AttributeHP(std::map<std::string, std::string>& inRow, float inStaminaToHP) {
  const float thousandth = 0.001f;
  const float maxHP = static_cast<float>(
      static_cast<std::int64_t>((1000.0f * static_cast<float>(ToNumber(inRow["MAX_HP"]))) * thousandth));
  const float stamina = (1000.0f * Single(inRow["Stamina"])) * thousandth;
  const float rate = (1000.0f * Single(inRow["HP_RATE"])) * thousandth;
  const float hp = (maxHP + stamina * inStaminaToHP) * (1.0f + rate);
  return hp > 0 && hp < 9e18f ? static_cast<std::int64_t>(hp) : 0;
}

}  // namespace

bool IsRoomStageType(std::int64_t inType) {
  return inType == 5 || inType == 6 || inType == 11 || inType == 13 || inType == 15 || inType == 17;
}

std::map<std::string, RoomBattle, std::less<>> ReadRoomBattles(const std::filesystem::path& inContent) {
  std::map<std::string, RoomBattle, std::less<>> battles;
  if (inContent.empty()) return battles;
  const std::filesystem::path tables = inContent / "StaticData";
  std::map<std::string, std::string> attributeOf;
  for (auto& row : ReadContentTable(tables / "Character.txt")) attributeOf[row["ID"]] = row["ATTRIBUTE_ID"];
  std::map<std::string, std::map<std::string, std::string>> attributes;
  for (auto& row : ReadContentTable(tables / "Attribute.txt")) attributes[row["ID"]] = row;
  float staminaToHP = 0;
  for (auto& row : ReadContentTable(tables / "PUBLIC_VARIABLE.txt"))
    if (row["VARIABLE"] == "StaToHP") staminaToHP = Single(row["VALUE"]);

  for (auto& row : ReadContentTable(tables / "SCENE.txt")) {
    const std::string& type = row["SceneType"];
    if (row["ID"].empty() || !IsRoomStageType(ToNumber(type))) continue;
    std::ifstream design(inContent / "LevelDesign" / (row["LevelDesign"] + ".prefab"), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(design)), std::istreambuf_iterator<char>());
    RoomBattle battle;
    battle.sceneType = std::atoi(type.c_str());
    boost::system::error_code ec;
    const boost::json::value level = boost::json::parse(text, ec);
    std::vector<std::string> characters;
    if (!ec) SpawnPoints(level, battle.monsters, characters);
    for (const std::string& character : characters) {
      auto attribute = attributes.find(attributeOf[character]);
      if (attribute == attributes.end()) continue;
      if (const std::int64_t hp = AttributeHP(attribute->second, staminaToHP); hp > 0)
        battle.monsterHP[character] = std::max(battle.monsterHP[character], hp);
    }
    constexpr std::string_view kLimit = "\"LimitTime\":";
    if (const std::size_t at = text.find(kLimit); at != std::string::npos) {
      const long seconds = std::strtol(text.c_str() + at + kLimit.size(), nullptr, 10);
      if (seconds > 0) battle.timeLimit = std::chrono::seconds(seconds);
    }
    if (battle.monsters > 0 || battle.sceneType == kKingBattleType || battle.sceneType == kDuelBattleType)
      battles[row["ID"]] = battle;
  }
  return battles;
}

std::function<std::optional<std::string>(const std::string&, const std::string&, const std::string&)> RoomAdmitter(
    const DevServer& inServer) {
  const DevServer* server = &inServer;
  return [server](const std::string& inAccountID, const std::string& inSession,
                  const std::string& inScene) -> std::optional<std::string> {
    const DevServer::Handler handler = server->HandlerOf(kAdmitRoute);
    if (!handler) return "the game server does not answer";
    ReceivedRequest request;
    request.method = "POST";
    request.route = std::string(kAdmitRoute);
    request.data = {{"AID", inAccountID}, {"SessionID", inSession}, {"SceneID", inScene}, {"Key", RoomServerKey()}};
    const Reply reply = handler(request);
    if (reply.status == 200 && reply.body.rfind('{', 0) == 0) return std::nullopt;
    return reply.body.substr(0, reply.body.find('_'));
  };
}

std::function<std::optional<boost::json::object>(const std::string&, const std::string&, const std::vector<std::string>&)>
RoomResultPayer(const DevServer& inServer) {
  const DevServer* server = &inServer;
  return [server](const std::string& inAccountID, const std::string& inScene,
                  const std::vector<std::string>& inTeam) -> std::optional<boost::json::object> {
    if (!server->running()) return std::nullopt;
    // In-process, past the session gate: the room server holds no player's
    // session, and over the wire its request was refused as a client's.
    const DevServer::Handler handler = server->HandlerOf("StageHandler.EndGame");
    if (!handler) return std::nullopt;
    ReceivedRequest request;
    request.method = "POST";
    request.route = "StageHandler.EndGame";
    boost::json::array team;
    for (const std::string& hero : inTeam) team.emplace_back(hero);
    request.data = {{"AID", inAccountID},
                    {"SceneData", boost::json::object{{"SceneID", inScene}, {"StarString", "111"}}},
                    {"CharacterGenres", std::move(team)},
                    {"GetReward", 1},
                    {"RoomKey", RoomServerKey()}};
    const Reply answer = handler(request);
    if (answer.status != 200) return std::nullopt;
    boost::system::error_code ec;
    boost::json::value parsed = boost::json::parse(answer.body, ec);
    if (ec || !parsed.is_object()) return std::nullopt;
    return parsed.get_object();
  };
}

}  // namespace devserver
