/*
 * Checks matchmaking, seat admission and win payment of the dev server, from single functions up
 * to real sockets and a real room server. The Matchmaking fixture puts the routes in front of live
 * rooms and sends requests over HTTP, while RoomSeat and ProvenRooms also call handlers
 * in-process. Accounts are plain JSON objects that the tests change directly and the routes read
 * on the server's threads, so Matchmaking guards them with one mutex. In each fixture the start
 * order matters: the port of the room server must be known before the routes that name it are
 * registered. Refusals come back as text starting with an error id and an underscore, successes as
 * JSON objects, and the checks tell them apart by that.
 */
#include "rules/AccountJson.h"
#include "rules/Authority.h"
#include "hosts/DevServer.h"
#include "rules/Economy.h"
#include "world/GameClock.h"
#include "rules/GameDays.h"
#include "routes/GameRoutes.h"
#include "routes/RoomRecordRoutes.h"
#include "routes/RoomRoutes.h"
#include "RoomServer.h"
#include "engine/testing/ShippedContent.h"
#include "testing/RoomPeer.h"

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>
#include <boost/json.hpp>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <poll.h>

#include <algorithm>

#include <array>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// One POST of {"data", "route"} with Connection: close; the reply's body, or
// "" when nothing comes within a few seconds.
std::string Post(int inPort, const std::string& inRoute, const boost::json::object& inData) {
  // The io_context is never run: the socket needs one to exist, but connect, write and read here
  // are all blocking calls.
  asio::io_context io;
  asio::ip::tcp::socket socket(io);
  socket.connect({asio::ip::address_v4::loopback(), static_cast<unsigned short>(inPort)});
  const std::string body = boost::json::serialize(boost::json::object{{"data", inData}, {"route", inRoute}});
  const std::string request = std::string("POST ") + devserver::DevServer::kDefaultPath +
                              " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nConnection: close\r\n"
                              "Content-Length: " +
                              std::to_string(body.size()) + "\r\n\r\n" + body;
  asio::write(socket, asio::buffer(request));
  std::string reply;
  std::array<char, 4096> chunk{};
  // The deadline covers the whole reply. Polling in slices of 100 ms lets the loop look at the
  // clock again; a bare read_some would block for good on a server that accepts the request and
  // then says nothing.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < end) {
    pollfd entry{socket.native_handle(), POLLIN, 0};
    if (::poll(&entry, 1, 100) <= 0) continue;
    std::error_code ec;
    const std::size_t n = socket.read_some(asio::buffer(chunk), ec);
    // The request asked for Connection: close, so the end of the reply is the server closing the
    // socket. That is why neither the reply's Content-Length nor its status line is read here.
    if (ec || n == 0) break;
    reply.append(chunk.data(), n);
  }
  // Everything after the first blank line is the body. A reply cut off before its headers end has
  // no blank line and gives "", just as a silent server does, so callers see both as an empty
  // body.
  const std::size_t split = reply.find("\r\n\r\n");
  return split == std::string::npos ? std::string() : reply.substr(split + 4);
}

TEST(RoomRoutes, MatchmakingNamesTheRoomServerAndOnlyRoomsItHolds) {
  devserver::DevServer server;
  // Port 6621 is never connected to; it only has to come back in the answers. The callback stands
  // in for a room server that holds the single room "5".
  devserver::RegisterRoomRoutes(server, {6621, [](std::string_view id) { return id == "5"; }});
  ASSERT_GT(server.Start(0), 0);

  EXPECT_EQ(boost::json::parse(Post(server.port(), "MatchRoomHandler.GetServerIP", {{"Region", 1}})),
            boost::json::parse(R"({"ID":"","IP":"127.0.0.1","Port":6621,"Domain":""})"));
  EXPECT_EQ(boost::json::parse(Post(server.port(), "MatchRoomHandler.GetRoomServerIP", {{"RoomID", "5"}})),
            boost::json::parse(R"({"ID":"5","IP":"127.0.0.1","Port":6621,"Domain":""})"));
  // An unknown id, an empty id and no "RoomID" member at all must end in the same refusal, so a
  // missing member may not be answered like a request for a new room.
  for (const boost::json::object& asked :
       {boost::json::object{{"RoomID", "6"}}, boost::json::object{{"RoomID", ""}}, boost::json::object{}}) {
    const std::string reply = Post(server.port(), "MatchRoomHandler.GetRoomServerIP", asked);
    EXPECT_EQ(reply.rfind("RoomNotFoundError_", 0), 0u) << boost::json::serialize(asked) << " -> " << reply;
  }
}

// The dev server's matchmaking in front of a room server with rooms of
// clients that created them, the stage "3002" (co-op, activity "301",
// fight value 50) and the King battle stage "2001"; accounts answer from a
// map, and "gm-1" alone is a GM.
class Matchmaking : public ::testing::Test {
 protected:
  // The room server starts first because the endpoint below copies its port by value; reading the
  // port before Start would register the routes with the wrong one.
  void SetUp() override {
    ASSERT_GT(rooms.Start(0), 0);
    devserver::RoomContent content;
    // The values follow RoomStage's fields: activity, scene type, least fight value, least level.
    // Stage "3002" leaves the level out and so keeps the default 0, while "2001" asks no fight
    // value but level 10.
    content.stages["3002"] = {"301", 5, 50};
    content.stages["2001"] = {"401", 6, 0, 10};
    content.stages["2101"] = {"", 15, 0, 1};
    content.days = days;
    // Both callbacks run on the dev server's threads for as long as it serves and reach into this
    // fixture through the captured pointer. The rooms are converted afresh on each call, so a room
    // opened in the middle of a test shows up in the next answer.
    devserver::RoomEndpoint endpoint{rooms.port(), [this](std::string_view id) { return rooms.HasRoom(id); }, [this] {
                                       std::vector<devserver::OpenRoom> open;
                                       for (const roomserver::RoomSummary& room : rooms.Rooms())
                                         open.push_back({room.id, room.scene, room.autoMatch, room.players, room.started,
                                                         room.accounts, room.names});
                                       return open;
                                     }};
    const boost::json::array ticket{boost::json::object{{"_id", "t"}, {"_StaticID", "65"}, {"Count", 1}}};
    // Weak spent its tickets since the last refill hour.
    accounts["weak"] = {{"Info", boost::json::object{{"_id", "weak"}, {"Name", "Weak"}, {"FightValue", 10}, {"Level", 10}}},
                        {"DevKingTicketMark", std::int64_t{1} << 40}};
    // Strong passes every stage rule of this fixture: fight value 90 against 50, level 12 against
    // 10, and one ticket of each kind. It is also the account Ask uses by default.
    accounts["strong"] = {{"Info", boost::json::object{{"_id", "strong"}, {"Name", "Strong"}, {"FightValue", 90}, {"Level", 12}}},
                          {"Items", boost::json::array{ticket[0], boost::json::object{{"_id", "d"}, {"_StaticID", "70"},
                                                                                     {"Count", 1}}}}};
    // Novice holds a King ticket but is one level short of the King stage's 10, so a refusal there
    // can come from the level alone.
    accounts["novice"] = {{"Info", boost::json::object{{"_id", "novice"}, {"Name", "Novice"}, {"FightValue", 90}, {"Level", 9}}},
                          {"Items", ticket}};
    accounts["gm-1"] = {{"Info", boost::json::object{{"Name", "Gm"}, {"FightValue", 1}}}};
    devserver::RegisterRoomRoutes(
        server, endpoint,
        [this](devserver::RoomAccountHandler inHandler) -> devserver::DevServer::Handler {
          // Does what the game routes' account access does, in an order that matters: take the
          // lock, find the account, turn away GM routes, bring the account to the current day and
          // week, then run the handler. The lock is held until the handler returns, so a handler
          // may keep a reference to its account for its whole run.
          return [this, inHandler](const devserver::ReceivedRequest& request) {
            std::lock_guard lock(accountsMutex);
            auto it = accounts.find(std::string(request.data.at("AID").as_string()));
            if (it == accounts.end()) return devserver::Reply::Error("NoAccount", "no such account");
            if (devserver::GmAccounts::IsGmRoute(request.route) && it->first != "gm-1")
              return devserver::Reply::Error(devserver::GmAccounts::kRefusedID, devserver::GmAccounts::kRefusedMessage);
            days->BringUpToDate(it->second, devserver::GameNow());
            return inHandler(request, it->second);
          };
        },
        content, nullptr, ladders, [this](std::string_view inAccountID) -> const boost::json::object* {
          // Runs inside a handler, when the access above already holds accountsMutex. Taking the
          // lock here again would lock a non-recursive mutex twice on one thread, so the lookup
          // relies on its caller's lock.
          auto it = std::as_const(accounts).find(inAccountID);
          return it == accounts.end() ? nullptr : &it->second;
        });
    ASSERT_GT(server.Start(0), 0);
  }
  void TearDown() override {
    // The dev server goes first: its handlers ask the room server for rooms, and once it has
    // stopped nothing does so while the rooms shut down.
    server.Stop();
    rooms.Stop();
  }
  // A room of the scene created by a client of its own; its id.
  std::string Open(const std::string& inScene, bool isAutoMatch, const std::string& inID) {
    // Each room gets a connection of its own, kept in peers so that its creator stays connected
    // after this returns. The peer is stored before the answer is checked, and without an answer
    // the id is empty, which callers assert against.
    auto peer = std::make_unique<roomserver_testing::RoomPeer>(rooms.port());
    peer->Send({{"CreateR", inScene},
                {"AID", inID},
                {"Data", boost::json::object{{"AID", inID}, {"Name", inID}}},
                {"VKY", "roomproto"},
                {"AutoMatch", isAutoMatch}});
    std::optional<boost::json::object> created = peer->NextWith("CreateR");
    peers.push_back(std::move(peer));
    if (!created) return {};
    return std::string(created->at("CreateR").as_object().at("ID").as_string());
  }
  // Sets "AID" over whatever inData held, since the access reads that member without checking that
  // it is there. A body that is not JSON, such as a refusal, comes back as a JSON string, so a
  // test can tell a refusal with is_string().
  boost::json::value Ask(const std::string& inRoute, boost::json::object inData, const std::string& inAID = "strong") {
    inData["AID"] = inAID;
    const std::string reply = Post(server.port(), inRoute, inData);
    boost::system::error_code ec;
    boost::json::value parsed = boost::json::parse(reply, ec);
    return ec ? boost::json::value(reply) : parsed;
  }
  // A refusal gives "?" rather than "", because an empty id is itself a valid answer here: it
  // means a new room, or that no open room was found.
  std::string IDOf(const boost::json::value& inReply) const {
    return inReply.is_object() ? std::string(inReply.at("ID").as_string()) : "?";
  }

  roomserver::RoomServer rooms;
  devserver::DevServer server;
  // The account access brings each account to the game clock's day and
  // week, as the game routes' does.
  std::shared_ptr<devserver::GameDays> days = std::make_shared<devserver::GameDays>();
  // The server's threads read the accounts as the routes run; a test
  // changes them between its requests under the same lock.
  std::mutex accountsMutex;
  devserver::KeptMap<boost::json::object> accounts;
  // Must stay declared below accounts and days, since members are initialised in declaration order
  // and this one is built from both. It reads the map itself, not a snapshot: scores that a test
  // writes later appear in the next ranking.
  std::shared_ptr<const devserver::WeeklyLadders> ladders = std::make_shared<devserver::WeeklyLadders>(accounts, days);
  std::vector<std::unique_ptr<roomserver_testing::RoomPeer>> peers;
};

TEST_F(Matchmaking, RoomListsAndMatchesComeFromTheRoomServersOpenRooms) {
  // Two rooms of one stage that differ only in the auto-match switch, and one of another kind.
  // Lists must show both co-op rooms, while matching may pick only the auto-match one.
  const std::string coop = Open("3002", true, "A");
  const std::string manual = Open("3002", false, "B");
  const std::string king = Open("2001", true, "C");
  ASSERT_FALSE(coop.empty() || manual.empty() || king.empty());

  auto listed = [&](boost::json::object inQuery) {
    std::vector<std::string> ids;
    const boost::json::value reply = Ask("MatchRoomHandler.QueryRoomList", std::move(inQuery));
    for (const auto& info : reply.at("Infos").as_array())
      ids.emplace_back(info.at("_id").as_string());
    return ids;
  };
  EXPECT_EQ(listed({{"SceneId", "3002"}}), (std::vector<std::string>{coop, manual}));
  EXPECT_EQ(listed({{"ActivityId", "401"}}), (std::vector<std::string>{king}));
  EXPECT_TRUE(listed({{"SceneId", "9999"}}).empty());
  // Both sides are sorted, so this check is about which rooms are listed and not in what order.
  // The King room must be missing, because a query with neither member covers the co-op stages
  // alone.
  std::vector<std::string> all = listed({});
  std::sort(all.begin(), all.end());
  std::vector<std::string> open{coop, manual};
  std::sort(open.begin(), open.end());
  EXPECT_EQ(all, open) << "with neither asked, every co-op room";
  const boost::json::value one = Ask("MatchRoomHandler.QueryRoomList", {{"SceneId", "3002"}});
  EXPECT_EQ(one.at("Infos").as_array()[0].at("Players").as_array().size(), 1u) << "a seat per player";

  // The first match offers the open auto-match room. Naming that room as the last one leaves just
  // the manual room, which is not a candidate, so the second answer is an empty id.
  EXPECT_EQ(IDOf(Ask("MatchRoomHandler.MatchPVERoom", {{"SceneID", "3002"}, {"LastRoom", ""}, {"Region", 1}})), coop);
  EXPECT_EQ(IDOf(Ask("MatchRoomHandler.MatchPVERoom", {{"SceneID", "3002"}, {"LastRoom", coop}, {"Region", 1}})), "")
      << "the last room is not offered again, and the manual room never";
  EXPECT_EQ(IDOf(Ask("MatchRoomHandler.MatchPVPRoom", {{"Region", 1}})), king);

  const boost::json::value regions = Ask("MatchRoomHandler.QueryRegionsInfo", {});
  ASSERT_EQ(regions.at("InfoList").as_array().size(), 2u);
  EXPECT_EQ(regions.at("InfoList").as_array()[1].at("Region"), 2);
  EXPECT_EQ(regions.at("InfoList").as_array()[1].at("Port"), rooms.port());
}

// A room's seats name who sits there: an account the server keeps by its
// public summary (not the name its client wrote into the room record), the
// room server's AI and other seats it does not keep by the record's name.
TEST_F(Matchmaking, TheRoomListsSeatsShowTheirPlayersAsTheServerKeepsThem) {
  // Open would write the account id as the name, so this room is made by hand with a record name
  // that differs from the name the server keeps. Only then does the check show which of the two
  // the seat carries.
  auto peer = std::make_unique<roomserver_testing::RoomPeer>(rooms.port());
  peer->Send({{"CreateR", "3002"},
              {"AID", "weak"},
              {"Data", boost::json::object{{"AID", "weak"}, {"Name", "Someone else"}}},
              {"VKY", "roomproto"},
              {"AutoMatch", true}});
  ASSERT_TRUE(peer->NextWith("CreateR"));
  peers.push_back(std::move(peer));
  ASSERT_FALSE(Open("3002", false, "B").empty());
  // Keyed by account id over all listed rooms, so the checks do not depend on room order. "B" has
  // no entry in the accounts map, which is what makes its seat fall back on the record's name.
  std::map<std::string, boost::json::object> seats;
  const boost::json::value listed = Ask("MatchRoomHandler.QueryRoomList", {{"SceneId", "3002"}});
  for (const auto& info : listed.at("Infos").as_array())
    for (const auto& seat : info.at("Players").as_array())
      seats[std::string(seat.at("AID").as_string())] = seat.as_object();
  ASSERT_EQ(seats.size(), 2u);
  EXPECT_EQ(seats["weak"].at("Name"), "Weak");
  EXPECT_EQ(seats["weak"].at("Level"), 10);
  EXPECT_FALSE(seats["weak"].contains("DevKingTicketMark")) << "a public summary only";
  EXPECT_EQ(seats["B"].at("Name"), "B");
}

// The King battle's match takes the level of its stage and an entry ticket.
TEST_F(Matchmaking, TheKingMatchIsRefusedBelowItsLevelAndWithoutATicket) {
  // The King window makes its room without the co-op switch.
  const std::string king = Open("2001", false, "C");
  ASSERT_FALSE(king.empty());
  // Each refused account breaks a single rule. Weak's level 10 is exactly the stage's least level,
  // so it gets past that rule and fails on the ticket; novice has the ticket but stops at level 9.
  const std::pair<const char*, const char*> kCases[] = {
      {"strong", ""}, {"weak", "Item not enough_"}, {"novice", "Stage no open_"}};
  for (const auto& [account, refusal] : kCases) {
    const boost::json::value reply = Ask("MatchRoomHandler.MatchPVPRoom", {{"Region", 1}}, account);
    if (*refusal == '\0') {
      EXPECT_EQ(IDOf(reply), king) << account;
    } else {
      ASSERT_TRUE(reply.is_string()) << account;
      EXPECT_EQ(reply.as_string().find(refusal), 0u) << account << ": " << reply;
    }
  }
}

// King tickets come back at each sixth hour of the game day up to the
// stack, once per hour mark; the King window's ranking brings them along.
TEST(KingTickets, TheyComeBackAtEachSixthHourUpToTheStack) {
  constexpr std::int64_t kMidnight = 1710028800;  // a game day's start
  constexpr std::int64_t kHour = 3600;
  // The account starts without an "Items" member, so the first refill has to create it. The held
  // lambda reads it with at(), which throws when it is absent, and so may be called only after
  // that first look.
  boost::json::object account{{"Info", {{"_id", "k"}}}};
  const auto held = [&] {
    std::int64_t count = 0;
    for (const boost::json::value& item : account.at("Items").as_array())
      if (item.at("_StaticID") == "65") count += item.at("Count").as_int64();
    return count;
  };
  struct Case {
    std::int64_t at;
    std::int64_t spend;   // tickets spent before the look
    std::int64_t added;   // what the look brings back
  };
  // The rows share one account, so their order is part of the test. Hours 1 and 5 lie in the first
  // six-hour span, 6 and 11 in the second, 13 in the third and 30 opens the sixth. Spending 2 at
  // hour 5 leaves 3 with nothing returned; hour 6 then adds 2. The spans skipped between 13 and 30
  // add nothing extra, since the stack is full at 5.
  const Case looks[] = {
      {1 * kHour, 0, 5},   // an account's first look fills the stack
      {5 * kHour, 2, 0},   // the same six hours
      {6 * kHour, 0, 2},   // the next mark tops it up
      {11 * kHour, 0, 0},  // full at the mark's second look
      {13 * kHour, 5, 5},  // all spent, then a new mark
      {30 * kHour, 1, 1},  // a later day's mark
  };
  for (const Case& look : looks) {
    SCOPED_TRACE(look.at / kHour);
    // Spends by lowering the count in place, so the stack stays in the list even at 0, and the
    // refill at hour 13 finds it there. Index 0 exists because the first row spends nothing.
    if (look.spend > 0) {
      boost::json::object& stack = account.at("Items").as_array()[0].as_object();
      stack["Count"] = stack.at("Count").as_int64() - look.spend;
    }
    const std::optional<boost::json::object> refilled = devserver::RefillTickets(account, "65", 5, kMidnight + look.at);
    // A look that brings nothing back returns no entry at all, which is counted as 0 here.
    EXPECT_EQ(refilled ? refilled->at("Count").as_int64() : 0, look.added);
    // Spent tickets are missing only when no refill followed: 5 - 2 = 3 at hour 5, but 5 at hour
    // 13, where 5 were spent and 5 came back.
    EXPECT_EQ(held(), 5 - (look.added == 0 && look.spend > 0 ? look.spend : 0));
  }
  EXPECT_EQ(account.at("Items").as_array().size(), 1u) << "one stack, topped up in place";
}

// The windows' rankings carry the tickets as held, whose state the client
// copies: the stack topped up by the refill hour that came, not the units
// it added.
TEST_F(Matchmaking, TheWindowsRankingsBringTheTicketsAsHeld) {
  // Strong holds one ticket of each; its first look tops them up.
  struct Case {
    const char* route;
    const char* ticket;
    std::int64_t stack;
  };
  for (const Case& c : {Case{"MatchRoomHandler.QueryWorldKingRankDatas", "65", devserver::kKingTicketStack},
                        Case{"MatchRoomHandler.QueryPVP1V1RankRankDatas", "70", devserver::kDuelTicketStack}})
    for (int look = 0; look < 2; ++look) {
      SCOPED_TRACE(std::string(c.route) + (look ? ", again" : ""));
      const boost::json::value ranking = Ask(c.route, {});
      ASSERT_TRUE(ranking.is_object()) << ranking;
      ASSERT_EQ(ranking.at("Items").as_array().size(), 1u);
      EXPECT_EQ(ranking.at("Items").as_array()[0].at("_StaticID"), c.ticket);
      // The first look adds 4 King or 9 duel tickets and the second adds none, yet both must show
      // the full 5 or 10. An answer built from the granted entry would show 4 or 9 at first and
      // then have nothing to show.
      EXPECT_EQ(ranking.at("Items").as_array()[0].at("Count"), c.stack);
    }
}

// The King room opened first is bait: it is open and auto-match, but of another kind, so the duel
// match must pass over it and answer with an empty id.
TEST_F(Matchmaking, ADuelJoinsAFoeWaitingAloneElseGetsANewRoom) {
  ASSERT_FALSE(Open("2001", true, "C").empty());
  const boost::json::value match = Ask("MatchRoomHandler.MatchPVP1V1Room", {{"Region", 1}});
  EXPECT_EQ(IDOf(match), "") << "the room server's AI fills a new room";
  EXPECT_EQ(match.at("Port"), rooms.port());
  // The duel window makes its room without the co-op switch.
  const std::string waiting = Open("2101", false, "D");
  ASSERT_FALSE(waiting.empty());
  // The same request now finds the waiting room although it was made without auto-match. The co-op
  // match skips such rooms; the duel match may not, or two waiting players would never meet.
  EXPECT_EQ(IDOf(Ask("MatchRoomHandler.MatchPVP1V1Room", {{"Region", 1}})), waiting);
  // Novice spent its duel tickets since the last refill hour.
  {
    // Without a mark the account's first look would fill its stack to ten and the match would
    // succeed. The value 1 << 40 lies far beyond any refill hour of the present, so no refill
    // comes due.
    std::lock_guard lock(accountsMutex);
    accounts["novice"][devserver::TicketMarkKey("70")] = std::int64_t{1} << 40;
  }
  // Novice still holds a King ticket at this point, so the refusal shows that the two kinds are
  // not exchanged for each other.
  const boost::json::value unticketed = Ask("MatchRoomHandler.MatchPVP1V1Room", {{"Region", 1}}, "novice");
  ASSERT_TRUE(unticketed.is_string()) << unticketed;
  EXPECT_EQ(unticketed.as_string().find("Item not enough_"), 0u) << "the duel's own ticket, not the King's";

}

// Both ladders are every account's kept points, the most first, each row a
// public face: no wallet of another player shows.
TEST_F(Matchmaking, TheLaddersRankEveryAccountsKeptPoints) {
  {
    // The lock is needed although no request is under way: the map belongs to the server's threads
    // as well, and the mutex is what makes these writes visible to them.
    std::lock_guard lock(accountsMutex);
    accounts["strong"]["DevDuelScore"] = 640;
    accounts["weak"]["DevDuelScore"] = 900;
    accounts["strong"]["DevKingScore"] = 700;
    accounts["novice"]["DevKingScore"] = 300;
    // The amount is a marker: 777 occurs in no other value that the board should carry, so a plain
    // text search over the whole answer finds it wherever it might leak.
    accounts["weak"]["Info"].as_object()["FreeGold"] = 777;
  }
  const boost::json::value board = Ask("MatchRoomHandler.QueryPVP1V1RankRankDatas", {});
  ASSERT_TRUE(board.is_object()) << board;
  std::vector<std::string> rows;
  for (const boost::json::value& row : board.at("Ranks").as_array())
    rows.push_back(fmt::format("{} {} {}", row.at("Rank").as_int64(), std::string(row.at("Name").as_string()),
                               row.at("Value").as_int64()));
  EXPECT_EQ(rows, (std::vector<std::string>{"1 Weak 900", "2 Strong 640"}));
  EXPECT_EQ(board.at("PlayerData").at("Value"), 640);
  EXPECT_EQ(board.at("PlayerData").at("Rank"), 2);
  EXPECT_EQ(boost::json::serialize(board).find("777"), std::string::npos) << "another player's wallet";
  // Novice has a King score and no duel score, so a place above 0 would mean that the ladders mix
  // their points.
  const boost::json::value unranked = Ask("MatchRoomHandler.QueryPVP1V1RankRankDatas", {}, "novice");
  EXPECT_EQ(unranked.at("PlayerData").at("Rank"), 0) << "no score, no place";

  const boost::json::value king = Ask("MatchRoomHandler.QueryWorldKingRankDatas", {});
  ASSERT_TRUE(king.is_object()) << king;
  EXPECT_EQ(king.at("MyData").at("Score"), 700);
  EXPECT_EQ(king.at("MyData").at("FightValue"), 90);
  EXPECT_EQ(king.at("MyData").at("Rank"), 1);
  // Places are given before the asker's row is taken out. Strong is first with 700 and novice
  // second with 300, so the list's only row still says 2. Weak has no King score and gets no row.
  ASSERT_EQ(king.at("RankList").as_array().size(), 1u) << "the asker's own row comes as MyData only";
  EXPECT_EQ(king.at("RankList").as_array()[0].at("Name"), "Novice");
  EXPECT_EQ(king.at("RankList").as_array()[0].at("Rank"), 2);
}

TEST_F(Matchmaking, AJoinBelowTheStagesFightValueAndTheGMRoutesAreRefused) {
  const std::string coop = Open("3002", true, "A");
  ASSERT_FALSE(coop.empty());
  // Both accounts ask for the same room, so only the fight value differs in its effect: 90 is let
  // in and 10 is refused against the stage's 50.
  EXPECT_EQ(IDOf(Ask("MatchRoomHandler.GetRoomServerIP", {{"RoomID", coop}}, "strong")), coop);
  const boost::json::value weak = Ask("MatchRoomHandler.GetRoomServerIP", {{"RoomID", coop}}, "weak");
  ASSERT_TRUE(weak.is_string());
  EXPECT_EQ(weak.as_string().find("FightValueNotEnoughError_"), 0u) << weak;
  const boost::json::value gone = Ask("MatchRoomHandler.GetRoomServerIP", {{"RoomID", "777"}}, "strong");
  EXPECT_EQ(gone.as_string().find("RoomNotFoundError_"), 0u) << gone;

  // Each route is asked twice with the same data. Strong must be stopped by the access before any
  // handler runs, while gm-1 gets an empty object, which also proves that the route is registered.
  for (const char* route : {"MatchRoomHandler.GMSetKingScore", "MatchRoomHandler.GMKingPVPEndGame",
                            "MatchRoomHandler.GMPVP1V1EndGame", "MatchRoomHandler.GMPVP1V1AddScore",
                            "MatchRoomHandler.GMPVP1V1NextWeek"}) {
    const boost::json::value player = Ask(route, {{"Score", 5}}, "strong");
    ASSERT_TRUE(player.is_string()) << route;
    EXPECT_EQ(player.as_string().find("Version Disable_"), 0u) << route << ": " << player;
    EXPECT_EQ(Ask(route, {{"Score", 5}}, "gm-1"), boost::json::object{}) << route;
  }
}

}  // namespace

namespace {

// A co-op win is paid through the stage-end route: three stars with the
// reward for the account, and the route's answer is the stage result; an
// error answer pays nothing.
TEST(RoomRoutes, EveryCoopGuildBossWorldBossAbyssKingAndDuelStageOfTheContentIsARoomBattle) {
  // Reads the shipped content rather than rows made here, so a stage added to or removed from that
  // content changes the expected ids below.
  const auto battles = devserver::ReadRoomBattles(engine::testing::ShippedContentFolder());
  std::vector<std::string> ids;
  for (const auto& [id, battle] : battles) {
    ids.push_back(id);
    EXPECT_EQ(battle.monsters, battle.sceneType == 6 || battle.sceneType == 15 ? 0 : 1)
        << id << ": its level's one boss, none in the King arena or the duel";
    // The guild boss gives three minutes, the world boss two.
    const int seconds = battle.sceneType == 11 ? 180 : battle.sceneType == 13 ? 120 : 300;
    EXPECT_EQ(battle.timeLimit, std::chrono::seconds(seconds)) << id;
  }
  // The battles come from a std::map, which walks its keys in sorted order, so the ids can be
  // compared as one exact list with no sorting. An extra stage of another kind fails here just as
  // a missing one does.
  EXPECT_EQ(ids, (std::vector<std::string>{"2001", "2002", "2101", "2102", "3001", "3002", "3003", "6101", "7001", "9501",
                                            "9502"}));
  EXPECT_EQ(battles.at("2101").sceneType, 15) << "the duel";
  EXPECT_EQ(battles.at("2001").sceneType, 6);
  EXPECT_EQ(battles.at("6101").sceneType, 11) << "the guild boss";
  EXPECT_EQ(battles.at("7001").sceneType, 13);
  EXPECT_EQ(battles.at("9501").sceneType, 17);
  EXPECT_EQ(battles.at("3002").monsterHP, (std::map<std::string, std::int64_t, std::less<>>{{"201", 4500}}))
      << "the golem king's attribute row";
  // A folder that cannot be read gives no battles and no exception, so a server without content
  // still starts, only without stages to play out.
  EXPECT_TRUE(devserver::ReadRoomBattles("").empty());
}

TEST(RoomRoutes, ACoopWinIsPaidThroughTheStageEndRoute) {
  devserver::DevServer server;
  // Keeps a copy of each request, because the request itself ends with the handler call. The
  // handler may run on another thread than the test, hence the mutex.
  std::vector<boost::json::object> asked;
  std::mutex mutex;
  server.On("StageHandler.EndGame", [&](const devserver::ReceivedRequest& inRequest) {
    std::lock_guard lock(mutex);
    asked.push_back(inRequest.data);
    if (inRequest.data.at("AID") == "nobody") return devserver::Reply::Error("NoAccount", "no such account");
    return devserver::Reply::Json({{"Scenes", boost::json::array{boost::json::object{{"SceneID", "3002"}}}}});
  });
  // The game routes' gate refuses a request without a live session, which
  // the room server never holds.
  server.SetGate([](const devserver::ReceivedRequest&) {
    // This gate turns down whatever passes through it, so a payment that arrives shows that the
    // payer calls the route without going through the gate.
    return std::optional<devserver::Reply>(devserver::Reply::Error("SessionError", "no session"));
  });
  ASSERT_GT(server.Start(0), 0);
  const auto pay = devserver::RoomResultPayer(server);
  const std::optional<boost::json::object> paid = pay("U1", "3002", {"2", "7"});
  ASSERT_TRUE(paid);
  EXPECT_TRUE(paid->at("Scenes").is_array());
  // The handler answers this account with an error, which the payer must turn into an empty result
  // and not into a stage result. The request still reaches the route, so two are expected below.
  EXPECT_FALSE(pay("nobody", "3002", {}));
  // Stopping first lets the test read the recorded requests without the mutex, as no handler runs
  // any more.
  server.Stop();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].at("SceneData").as_object().at("StarString"), "111");
  EXPECT_EQ(asked[0].at("GetReward"), 1);
  EXPECT_EQ(asked[0].at("CharacterGenres"), (boost::json::array{"2", "7"})) << "the team the player brought";
  EXPECT_FALSE(pay("U1", "3002", {})) << "a stopped server pays nothing";
}

// On the shipped content, the co-op stage's win pays the heroes of the team
// the stage row's experience, and its drop.
TEST(RoomRoutes, ACoopWinPaysTheTeamsExperienceAndTheStagesDrop) {
  devserver::DevServer server;
  devserver::RegisterGameRoutes(server, devserver::ReadGameRoutesOptions(engine::testing::ShippedContentFolder()));
  ASSERT_GT(server.Start(0), 0);
  const auto pay = devserver::RoomResultPayer(server);
  struct Case {
    std::vector<std::string> team;
    bool heroPaid;
  };
  int account = 0;
  // A hero the account has is paid; an empty team and the unknown hero "99" are not. The stage's
  // drop must come in all three cases, so a team that earns nothing does not cost the player the
  // rest of the reward.
  for (const Case& c : {Case{{"2"}, true}, Case{{}, false}, Case{{"99"}, false}}) {
    devserver::ReceivedRequest login;
    login.route = "AccountHandler.Login";
    // A new device id for each case gives a new account, "coop-pay-1" and so on, so no case sees
    // experience or attempts left by the one before.
    login.data = {{"DeviceID", "coop-pay-" + std::to_string(++account)}};
    boost::system::error_code ec;
    const boost::json::value answer = boost::json::parse(server.HandlerOf(login.route)(login).body, ec);
    ASSERT_FALSE(ec);
    const std::string id = devserver::Text(answer.at("Info").as_object(), "_id");
    const std::optional<boost::json::object> paid = pay(id, "3002", c.team);
    ASSERT_TRUE(paid) << c.team.size();
    bool dropped = false;
    for (const boost::json::value& item : paid->at("ItemList").as_array())
      dropped = dropped || devserver::Text(item.as_object(), "_StaticID") == "3001";
    EXPECT_TRUE(dropped) << "the stage's drop";
    const boost::json::value* heroes = paid->if_contains("RoleDataList");
    // When no hero is paid the member is missing altogether rather than an empty list, so its
    // presence is what gets compared.
    ASSERT_EQ(heroes != nullptr, c.heroPaid);
    if (!heroes) continue;
    const boost::json::object& hero = heroes->as_array().at(0).as_object();
    EXPECT_EQ(devserver::Text(hero, "StaticID"), "2");
    // Either outcome passes: the 80 shown as they are, or a level above 1, since experience that
    // raised the level need not still read 80.
    EXPECT_TRUE(devserver::Number(hero, "Level") > 1 || devserver::Number(hero, "Exp") == 80)
        << boost::json::serialize(hero) << ": the row's 80 experience";
  }
  server.Stop();
}

}  // namespace

namespace {

using namespace std::chrono_literals;
using devserver::Number;
using devserver::Text;
namespace json = boost::json;

// Stages of every kind with rules of its own, each as its content's rows
// would have it.
devserver::RoomContent EntryContent(std::int64_t inNow) {
  // Stages "3001" and "3003" share activity "301" and with it the day's attempts, but "3001" asks
  // level 12 and "3003" fight value 800. The King and duel stages have no activity, so their
  // ticket is what limits them.
  devserver::RoomContent content;
  content.stages["3001"] = {"301", 5, 0, 12};
  content.stages["3003"] = {"301", 5, 800, 1};
  content.stages["3004"] = {"302", 5, 0, 1};
  content.stages["7001"] = {"701", 13, 0, 1};
  content.stages["2002"] = {"", 6, 0, 1};
  content.stages["2102"] = {"", 15, 0, 1};
  content.stages["9501"] = {"951", 17, 0, 1};
  content.stages["9502"] = {"951", 17, 0, 1};
  content.abyssScenes = {"9501", "9502"};
  auto economy = std::make_shared<devserver::EconomyContent>();
  devserver::EconomyContent::Stage& coop = economy->stages["3001"];
  coop.energy = 1;
  coop.passLimit = 2;
  coop.minLevel = 12;
  coop.activity = "301";
  economy->stages["3004"].activity = "302";
  economy->stages["7001"].activity = "701";
  // The stage's energy value 1 is the key of this row and not an amount: the day's first entry
  // costs 6 and the second 10.
  economy->energyCosts[1] = {{1, 6}, {2, 10}};
  economy->activities["301"].count = 1;
  economy->activities["302"].count = -1;
  // Stage "3004" belongs to this activity, so a seat there needs a star on "3001" first.
  economy->activities["302"].preScene = "3001";
  // Open on the day after today only.
  const int today = static_cast<int>((devserver::DayOf(inNow) % 7 + 11) % 7);
  // The weekday comes from the day number: 19792 % 7 is 3, and (3 + 11) % 7 is 0, so the activity
  // opens on weekday 1. Adding 11 and not 4 keeps the result from going below zero for a negative
  // day number. The outer % 7 wraps 6 round to 0.
  economy->activities["701"].weeks = {(today + 1) % 7};
  content.economy = economy;
  return content;
}

// Meets every limit of EntryContent with room to spare, so a case has to change just what it is
// about. The King ticket comes first and the duel ticket last; the cases that remove a ticket rely
// on those positions.
json::object EntryAccount() {
  return {{"Info", json::object{{"_id", "V"}, {"Level", 20}, {"FightValue", 1000}, {"Energy", 60}}},
          {"Items", json::array{json::object{{"_id", "k"}, {"_StaticID", "65"}, {"Count", 1}},
                                json::object{{"_id", "d"}, {"_StaticID", "70"}, {"Count", 1}}}}};
}

TEST(RoomEntry, TheStagesRowsDecideWhoTakesASeat) {
  // A fixed time, so the weekday and day rules give the same answers on every run. The content and
  // the accounts' day marks must all be derived from it.
  const std::int64_t now = 1710072000;
  const std::int64_t day = devserver::DayOf(now);
  const devserver::RoomContent content = EntryContent(now);
  struct Case {
    const char* what;
    const char* scene;
    std::function<void(json::object&)> change;
    const char* refusal;
  };
  const auto info = [](json::object& account) -> json::object& { return devserver::InfoOf(account); };
  const std::vector<Case> cases{
      {"all rules met", "3001", [](json::object&) {}, ""},
      {"a stage the content lacks", "9999", [](json::object&) {}, "StaticData not found"},
      {"below the stage's level", "3001", [&](json::object& a) { info(a)["Level"] = 11; }, "Stage no open"},
      {"below its fight value", "3003", [&](json::object& a) { info(a)["FightValue"] = 799; }, "FightValueNotEnoughError"},
      {"the day's attempts used", "3001",
       [&](json::object& a) {
         // One attempt marked with today's day uses up the activity's count of 1. The next case
         // changes nothing but the day, to show that an older day's count no longer holds.
         a["ActivityDatas"] = json::array{json::object{{"Activity", "301"}, {"Count", 1}, {"DevDay", day}}};
       },
       "Times not enough"},
      {"yesterday's attempts", "3001",
       [&](json::object& a) {
         a["ActivityDatas"] = json::array{json::object{{"Activity", "301"}, {"Count", 1}, {"DevDay", day - 1}}};
       },
       ""},
      {"the stage's entries of the day used", "3001",
       [&](json::object& a) {
         // Two entries today reach the stage's limit of 2. No attempts are recorded for the
         // activity, so the refusal can come from the stage's own count alone.
         a["Scenes"] = json::array{json::object{{"SceneID", "3001"}, {"ToDayTimes", 2}, {"DevDay", day}}};
       },
       "Times not enough"},
      {"too little energy", "3001", [&](json::object& a) { info(a)["Energy"] = 5; }, "EnergyNotEnough"},
      {"the second entry's energy", "3001",
       [&](json::object& a) {
         // An energy of 9 would pay for a first entry at 6 but not for the second at 10. With one
         // entry of two used the daily limit is still open, so energy is the rule that refuses.
         info(a)["Energy"] = 9;
         a["Scenes"] = json::array{json::object{{"SceneID", "3001"}, {"ToDayTimes", 1}, {"DevDay", day}}};
       },
       "EnergyNotEnough"},
      {"the activity's first stage without a star", "3004", [](json::object&) {}, "Stage no open"},
      {"the activity's first stage with a star", "3004",
       [](json::object& a) { a["Scenes"] = json::array{json::object{{"SceneID", "3001"}, {"StarString", "100"}}}; },
       ""},
      {"an activity shut today", "7001", [](json::object&) {}, "Stage no open"},
      {"the King battle with its ticket", "2002", [](json::object&) {}, ""},
      {"the King battle without", "2002", [](json::object& a) { a["Items"].as_array().erase(a["Items"].as_array().begin()); },
       "Item not enough"},
      {"the duel without its ticket", "2102", [](json::object& a) { a["Items"].as_array().pop_back(); },
       "Item not enough"},
      {"the abyss's first layer", "9501", [](json::object&) {}, ""},
      {"the abyss's second layer before the first", "9502", [](json::object&) {}, "Stage no open"},
      {"the abyss's second layer after the first", "9502",
       [](json::object& a) { a["DevAbyss"] = json::object{{"LastSceneLv", 0}}; }, ""},
  };
  // Each case starts from a fresh account, so changes do not add up. In the abyss cases
  // "LastSceneLv" is an index into abyssScenes: 0 means "9501" has been passed, which opens index
  // 1, "9502".
  for (const Case& c : cases) {
    json::object account = EntryAccount();
    c.change(account);
    EXPECT_EQ(devserver::RoomEntryRefusal(content, account, c.scene, now), c.refusal) << c.what;
  }
}

// The seat route with the accounts of a map and a session table of its own.
class RoomSeat : public ::testing::Test {
 protected:
  void SetUp() override {
    accounts["V"] = EntryAccount();
    session = sessions->Start("V");
    devserver::RegisterRoomRoutes(
        server, {6621, [](std::string_view) { return false; }},
        [this](devserver::RoomAccountHandler inHandler) -> devserver::DevServer::Handler {
          // Takes no lock, unlike the Matchmaking access: the tests here make one request at a
          // time and touch the map only after the answer is back.
          return [this, inHandler](const devserver::ReceivedRequest& request) {
            auto it = accounts.find(Text(request.data, "AID"));
            if (it == accounts.end()) return devserver::Reply::Error("NoAccount", "no such account");
            return inHandler(request, it->second);
          };
        },
        EntryContent(devserver::GameNow()), sessions);
    ASSERT_GT(server.Start(0), 0);
  }

  std::map<std::string, json::object> accounts;
  // Shared with the routes, so a session started by a test counts at once for the next seat.
  std::shared_ptr<devserver::SessionTable> sessions = std::make_shared<devserver::SessionTable>();
  std::string session;
  devserver::DevServer server;
  // Has to be declared after server, which it is made from. It is made before SetUp registers any
  // route, which works because the route is looked up at the time of the call.
  std::function<std::optional<std::string>(const std::string&, const std::string&, const std::string&)> admit =
      devserver::RoomAdmitter(server);
};

TEST_F(RoomSeat, ASeatTakesTheAccountsLiveSessionAndUsesOneOfTheDaysAttempts) {
  EXPECT_EQ(admit("V", "not-" + session, "3001"), "SessionError");
  EXPECT_EQ(admit("V", "", "3001"), "SessionError");
  // "W" is not in the accounts map, and the access would answer "NoAccount" for it. Getting
  // "SessionError" shows that the session is checked before the account is looked up.
  EXPECT_EQ(admit("W", session, "3001"), "SessionError") << "another account's session";
  EXPECT_FALSE(accounts["V"].contains("ActivityDatas")) << "a refused seat counts nothing";

  EXPECT_EQ(admit("V", session, "3001"), std::nullopt);
  const json::array& attempts = accounts["V"].at("ActivityDatas").as_array();
  ASSERT_EQ(attempts.size(), 1u);
  EXPECT_EQ(Number(attempts[0].as_object(), "Count"), 1);
  EXPECT_EQ(admit("V", session, "3001"), "Times not enough") << "the day's one attempt is used";
  // The array is looked up again instead of using the reference from above, since a request in
  // between may have replaced it. The count must still be 1: the refused seat added nothing.
  EXPECT_EQ(Number(accounts["V"].at("ActivityDatas").as_array()[0].as_object(), "Count"), 1);

  // Starting a new session ends the account's earlier one, so the id kept in session is stale from
  // here on.
  sessions->Start("V");
  // Stage "3003" shares the activity whose one attempt is already used. "SessionError" and not
  // "Times not enough" therefore shows that the session is checked before the stage's rules.
  EXPECT_EQ(admit("V", session, "3003"), "SessionError") << "an ended session";

  // A client that names the route itself is no room server.
  devserver::ReceivedRequest request;
  request.route = "MatchRoomHandler.AdmitRoomPlayer";
  request.data = {{"AID", "V"}, {"SessionID", session}, {"SceneID", "3003"}, {"Key", "guess"}};
  // The wrong key is answered with "NoRight" even though the session is stale as well, so the key
  // is checked first of all.
  EXPECT_EQ(server.HandlerOf(request.route)(request).body.rfind("NoRight_", 0), 0u);
}

// The King battle's and the duel's seat takes its ticket, once; a seat
// refused for want of one takes nothing.
TEST_F(RoomSeat, AKingOrDuelSeatTakesItsTicketOnce) {
  for (const auto& [scene, ticket] : {std::pair<std::string, std::string>{"2002", "65"}, {"2102", "70"}}) {
    SCOPED_TRACE(scene);
    EXPECT_EQ(devserver::HeldUnits(accounts["V"], ticket), 1);
    EXPECT_EQ(admit("V", session, scene), std::nullopt);
    EXPECT_EQ(devserver::HeldUnits(accounts["V"], ticket), 0);
    // The account has no refill mark, and a top-up would take its first look as a reason to fill
    // the stack. The second refusal thus shows that taking a seat does not bring tickets back;
    // here only the matchmaking side does that.
    EXPECT_EQ(admit("V", session, scene), "Item not enough");
  }
  EXPECT_TRUE(accounts["V"].at("Items").as_array().empty()) << "the emptied stacks are gone";
}

// The dev server's own game routes on the shipped content and the room
// server beside them, wired as the program wires them: seats admitted by
// the routes, wins paid and results kept through them.
class ProvenRooms : public ::testing::Test {
 protected:
  // The two servers need each other: the rooms pay, keep and admit through the dev server, and its
  // routes need the rooms' port. The callbacks are therefore made from a server that has no routes
  // yet, the rooms start next, and the routes follow once the port is known. No player connects
  // before SetUp has ended.
  void SetUp() override {
    const auto folder = engine::testing::ShippedContentFolder();
    roomserver::Settings settings;
    settings.ShortKeys = engine::testing::ShippedText("StaticData/JsonKey.txt");
    const devserver::RoomBattle coop = devserver::ReadRoomBattles(folder).at("3002");
    // Only stage "3002" is given to the room server, with the monsters, time limit and HP read
    // from the shipped content. The HP table is what the spawn check in the test below depends on.
    settings.Coop.Stages = {{"3002", roomserver::CoopStage{coop.monsters, coop.timeLimit,
                                                           roomserver::RoomRecordKind::None, coop.monsterHP}}};
    settings.Coop.PayResult = devserver::RoomResultPayer(server);
    settings.KeepRecord = devserver::RoomRecordKeeper(server);
    settings.Admit = devserver::RoomAdmitter(server);
    rooms = std::make_unique<roomserver::RoomServer>(std::move(settings));
    ASSERT_GT(rooms->Start(0), 0);
    devserver::GameRoutesOptions options = devserver::ReadGameRoutesOptions(folder);
    // The callback keeps a plain pointer and does not own the room server. TearDown stops the dev
    // server before the fixture's members are destroyed, so no request uses the pointer
    // afterwards.
    roomserver::RoomServer* held = rooms.get();
    options.rooms = devserver::RoomEndpoint{rooms->port(), [held](std::string_view id) { return held->HasRoom(id); }};
    devserver::RegisterGameRoutes(server, std::move(options));
    ASSERT_GT(server.Start(0), 0);
  }
  void TearDown() override {
    // The reverse of the Matchmaking order: here the rooms call into the dev server to pay and
    // admit, so they stop while it can still answer.
    rooms->Stop();
    server.Stop();
  }
  // Calls the handler directly, without a socket. An error text or any reply that is not an object
  // becomes an empty object, so a failed call shows up later as a missing member.
  json::object Call(const std::string& inRoute, json::object inData) {
    devserver::ReceivedRequest request;
    request.route = inRoute;
    request.data = std::move(inData);
    boost::system::error_code ec;
    json::value parsed = json::parse(server.HandlerOf(inRoute)(request).body, ec);
    return !ec && parsed.is_object() ? parsed.as_object() : json::object{};
  }
  // A device's account with a live session: its id and session.
  std::pair<std::string, std::string> SignIn(const std::string& inDevice) {
    const json::object answer = Call("AccountHandler.Login", {{"DeviceID", inDevice}, {"NSession", 1}});
    return {Text(answer, "AID"), Text(answer, "SessionID")};
  }
  // What a room could have paid or spent on the account: its header (the
  // leader set to the one it has), its stage records and its attempts.
  json::object Account(const std::string& inID) {
    return {{"Info", Call("AccountHandler.SetLeader", {{"AID", inID}, {"Leader", "2"}})},
            {"Scenes", Call("StageHandler.QueryAllRecord", {{"AID", inID}}).at("Scenes")},
            {"ActivityDatas", Call("ActivityHandler.QueryActivityContainer", {{"AID", inID}}).at("Datas")}};
  }
  static json::object Enter(const char* inKey, const std::string& inValue, const std::string& inAccount,
                            const std::string& inSession) {
    json::object record{{"AID", inAccount}, {"Name", inAccount}, {"RoleIDs", json::array{"2"}}};
    // Without a session the member is left out instead of being sent empty, which is how a client
    // that knows nothing of sessions would ask.
    if (!inSession.empty()) record["Session"] = inSession;
    return {{inKey, inValue}, {"AID", inAccount}, {"VKY", "roomproto"}, {"Data", record}};
  }
  // The id names the spawned character and the owner names the player it belongs to. The HP is the
  // client's own claim, and "IsMonster" is present only for monsters.
  static json::object Spawn(const std::string& inOwner, const std::string& inID, const char* inCharacter,
                            std::int64_t inHP, bool isMonster) {
    json::object record{{"CharID", inCharacter}, {"ScoreID", inOwner}, {"DA", json::object{{"HP", inHP}}}};
    if (isMonster) record["IsMonster"] = 1;
    return {{"SpawnID", inID}, {"Index", 0}, {"NID", inOwner}, {"Serial", json::array{json::object{{"R1", record}}}}};
  }

  // Declared before rooms, so it is destroyed after them: the room server's callbacks refer to it.
  devserver::DevServer server;
  std::unique_ptr<roomserver::RoomServer> rooms;
};

TEST_F(ProvenRooms, AJoinNamingAnotherAccountIsRefusedAndNothingIsPaidOrKeptForIt) {
  const std::string victim = SignIn("victim-device").first;
  const auto [player, session] = SignIn("player-device");
  ASSERT_FALSE(victim.empty() || player.empty());
  const json::object before = Account(victim);

  // The player's client names the victim's account, with its own session
  // or none: no room, no seat.
  roomserver_testing::RoomPeer impostor(rooms->port());
  impostor.Send(Enter("CreateR", "3002", victim, session));
  // Takes the very next message whatever its kind, so the refusal must be the first thing the
  // impostor hears; a created room would fail the check at once.
  std::optional<json::object> refused = impostor.Next(3s);
  ASSERT_TRUE(refused && refused->contains("JoinErr")) << "a create under another account";
  EXPECT_TRUE(rooms->Rooms().empty());

  // Its own account with its own session plays.
  roomserver_testing::RoomPeer own(rooms->port());
  own.Send(Enter("CreateR", "3002", player, session));
  std::optional<json::object> created = own.NextWith("CreateR");
  ASSERT_TRUE(created) << "the player's own room";
  const std::string room = Text(created->at("CreateR").as_object(), "ID");
  roomserver_testing::RoomPeer joiner(rooms->port());
  joiner.Send(Enter("JoinR", room, victim, ""));
  refused = joiner.Next(3s);
  ASSERT_TRUE(refused && refused->contains("JoinErr")) << "a join under another account";
  joiner.Send(Enter("JoinR", room, victim, session));
  // The second try is followed through the room server's event text, which also gives the reason.
  // That tells a session refusal from any other cause for turning the join away.
  EXPECT_TRUE(rooms->WaitForEvent(victim + " refused (join " + room + "): SessionError", 3s));

  // The player's win, alone in the room, with a boss that claims more HP
  // than its level design gives it.
  own.Send({{"StartR", "LD_CoopRidge"}});
  ASSERT_TRUE(own.NextWith("StartR"));
  own.Send({{"LLoaded", 1}});
  ASSERT_TRUE(own.NextWith("PVEStart"));
  own.Send(Spawn(player, player + "_1", "2", 500, false));
  own.Send(Spawn(player, player + "_2", "201", 1000000, true));
  // Waits until the spawn has been handled before the hit is sent. The claimed 1000000 HP are cut
  // to the 4500 of the stage's content.
  ASSERT_TRUE(rooms->WaitForEvent("clamped to its level design's 4500", 3s));
  // A single hit of 4500 is exactly the boss's corrected HP, so it falls and the game ends.
  // Against the claimed HP, 995500 would remain and no win would follow.
  own.Send({{"CI", 0}, {"ID", player + "_2"}, {"Da", json::object{{"Damage", 4500}, {"SourceNetID", player + "_1"}}}});
  std::optional<json::object> over = own.NextWith("GameOver");
  ASSERT_TRUE(over);
  EXPECT_EQ(over->at("GameOver").at("Win"), json::value(true));
  EXPECT_TRUE(over->at("GameOver").at("Result").is_object()) << "the win is paid to the player";

  const json::object after = Account(victim);
  EXPECT_EQ(after.at("Info").at("Energy"), before.at("Info").at("Energy")) << "the victim's energy is untouched";
  EXPECT_EQ(after.at("Scenes"), before.at("Scenes")) << "no clear on the victim";
  EXPECT_EQ(after.at("ActivityDatas"), before.at("ActivityDatas")) << "no attempt used";
  const json::object paid = Account(player);
  bool cleared = false;
  for (const json::value& scene : paid.at("Scenes").as_array())
    cleared = cleared || Text(scene.as_object(), "SceneID") == "3002";
  EXPECT_TRUE(cleared);
  // The player's own energy was not read before the battle. The victim's earlier value serves
  // instead, as both accounts were new from their first login and had played nothing.
  EXPECT_LT(Number(paid.at("Info").as_object(), "Energy"), Number(before.at("Info").as_object(), "Energy"));
  const json::array& attempts = paid.at("ActivityDatas").as_array();
  ASSERT_EQ(attempts.size(), 1u);
  EXPECT_EQ(Number(attempts[0].as_object(), "Count"), 1) << "the seat's attempt, counted once";
}

}  // namespace
