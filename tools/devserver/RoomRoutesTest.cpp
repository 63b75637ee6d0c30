/*
 * Checks the matchmaking routes, the battles read from the content and the payment of a room win,
 * against real servers on loopback ports. A matchmaking request travels as raw HTTP: Ask adds the
 * account id, Post sends it and returns the body, and Ask turns that into JSON, or into a string
 * when it is an error text. The fixture's room server holds rooms created by connected test
 * clients, and its dev server reads them through the endpoint's callbacks. Tests therefore open
 * their rooms first and ask afterwards.
 */
#include "Authority.h"
#include "DevServer.h"
#include "RoomRoutes.h"
#include "RoomServer.h"
#include "engine/testing/ShippedContent.h"
#include "testing/RoomPeer.h"

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>
#include <boost/json.hpp>
#include <gtest/gtest.h>
#include <poll.h>

#include <algorithm>

#include <array>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace {

// One POST of {"data", "route"} with Connection: close; the reply's body, or
// "" when nothing comes within a few seconds.
std::string Post(int inPort, const std::string& inRoute, const boost::json::object& inData) {
  asio::io_context io;
  asio::ip::tcp::socket socket(io);
  // This overload throws, so a port nobody listens on ends the test with an exception, not with an
  // empty reply.
  socket.connect({asio::ip::address_v4::loopback(), static_cast<unsigned short>(inPort)});
  const std::string body = boost::json::serialize(boost::json::object{{"data", inData}, {"route", inRoute}});
  const std::string request = std::string("POST ") + devserver::DevServer::kDefaultPath +
                              " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nConnection: close\r\n"
                              "Content-Length: " +
                              std::to_string(body.size()) + "\r\n\r\n" + body;
  asio::write(socket, asio::buffer(request));
  std::string reply;
  std::array<char, 4096> chunk{};
  // Reads until the server closes: with Connection: close the end of the stream is the end of the
  // reply, so Content-Length need not be parsed. The deadline covers the whole reply, not each
  // read.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < end) {
    pollfd entry{socket.native_handle(), POLLIN, 0};
    // Waits at most 100 ms a turn, so read_some is not left blocking past the deadline. A timeout
    // or an interrupted poll just tries again.
    if (::poll(&entry, 1, 100) <= 0) continue;
    std::error_code ec;
    const std::size_t n = socket.read_some(asio::buffer(chunk), ec);
    if (ec || n == 0) break;
    reply.append(chunk.data(), n);
  }
  // The body starts after the four characters of the blank line that ends the headers. A reply cut
  // off before that line counts as none.
  const std::size_t split = reply.find("\r\n\r\n");
  return split == std::string::npos ? std::string() : reply.substr(split + 4);
}

TEST(RoomRoutes, MatchmakingNamesTheRoomServerAndOnlyRoomsItHolds) {
  devserver::DevServer server;
  // The endpoint has no rooms callback here, and this overload takes no accounts. Port 6621 is
  // only quoted in the answers, so nothing has to listen on it.
  devserver::RegisterRoomRoutes(server, {6621, [](std::string_view id) { return id == "5"; }});
  ASSERT_GT(server.Start(0), 0);

  EXPECT_EQ(boost::json::parse(Post(server.port(), "MatchRoomHandler.GetServerIP", {{"Region", 1}})),
            boost::json::parse(R"({"ID":"","IP":"127.0.0.1","Port":6621,"Domain":""})"));
  EXPECT_EQ(boost::json::parse(Post(server.port(), "MatchRoomHandler.GetRoomServerIP", {{"RoomID", "5"}})),
            boost::json::parse(R"({"ID":"5","IP":"127.0.0.1","Port":6621,"Domain":""})"));
  // An unknown id, an empty one and a missing one must all get the same refusal. It is plain text
  // that starts with the error's id and an underscore, hence the prefix check in place of a JSON
  // comparison.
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
  // The room server starts first, because the endpoint copies its port. The routes are registered
  // before the dev server starts to answer.
  void SetUp() override {
    ASSERT_GT(rooms.Start(0), 0);
    devserver::RoomContent content;
    // The values are activity, scene type, least fight value and least level. The level is left at
    // 0 here, so only the fight value can keep an account out; the King stage below is the
    // reverse, with fight value 0 and level 10.
    content.stages["3002"] = {"301", 5, 50};
    content.stages["2001"] = {"401", 6, 0, 10};
    devserver::RoomEndpoint endpoint{rooms.port(), [this](std::string_view id) { return rooms.HasRoom(id); }, [this] {
                                       std::vector<devserver::OpenRoom> open;
                                       // Asks the room server anew on each call, so rooms opened
                                       // after SetUp are seen too.
                                       for (const roomserver::RoomSummary& room : rooms.Rooms())
                                         open.push_back({room.id, room.scene, room.autoMatch, room.players, room.started});
                                       return open;
                                     }};
    // The accounts differ by one condition at a time: "weak" meets the King stage's level 10
    // exactly but holds no items, while "novice" holds the ticket and is one level short.
    const boost::json::array ticket{boost::json::object{{"_id", "t"}, {"_StaticID", "65"}, {"Count", 1}}};
    accounts["weak"] = {{"Info", boost::json::object{{"Name", "Weak"}, {"FightValue", 10}, {"Level", 10}}}};
    accounts["strong"] = {{"Info", boost::json::object{{"Name", "Strong"}, {"FightValue", 90}, {"Level", 12}}},
                          {"Items", ticket}};
    accounts["novice"] = {{"Info", boost::json::object{{"Name", "Novice"}, {"FightValue", 90}, {"Level", 9}}},
                          {"Items", ticket}};
    accounts["gm-1"] = {{"Info", boost::json::object{{"Name", "Gm"}, {"FightValue", 1}}}};
    // Finds the account by the request's "AID" and hands the handler a reference into the map, so
    // what a handler changes stays for later requests. It takes no lock: a test must ask one
    // request at a time and change accounts only between requests.
    devserver::RegisterRoomRoutes(
        server, endpoint,
        [this](devserver::RoomAccountHandler inHandler) -> devserver::DevServer::Handler {
          return [this, inHandler](const devserver::ReceivedRequest& request) {
            auto it = accounts.find(std::string(request.data.at("AID").as_string()));
            if (it == accounts.end()) return devserver::Reply::Error("NoAccount", "no such account");
            // The refusal comes before the handler runs, so a GM route never sees the account of a
            // player.
            if (devserver::GmAccounts::IsGmRoute(request.route) && it->first != "gm-1")
              return devserver::Reply::Error(devserver::GmAccounts::kRefusedID, devserver::GmAccounts::kRefusedMessage);
            return inHandler(request, it->second);
          };
        },
        content);
    ASSERT_GT(server.Start(0), 0);
  }
  void TearDown() override {
    // The dev server goes first, since its handlers call into the room server.
    server.Stop();
    rooms.Stop();
  }
  // A room of the scene created by a client of its own; its id.
  std::string Open(const std::string& inScene, bool isAutoMatch, const std::string& inID) {
    auto peer = std::make_unique<roomserver_testing::RoomPeer>(rooms.port());
    peer->Send({{"CreateR", inScene},
                {"AID", inID},
                {"Data", boost::json::object{{"AID", inID}, {"Name", inID}}},
                {"VKY", "roomproto"},
                {"AutoMatch", isAutoMatch}});
    // Waits for the answer to the creation, so the id is known before the test asks matchmaking
    // about the room.
    std::optional<boost::json::object> created = peer->NextWith("CreateR");
    // Keeps the client for the rest of the test, as the room's creator is the one player its
    // listing is expected to show.
    peers.push_back(std::move(peer));
    // An empty id tells the caller that no room was made; the tests assert on it before going on.
    if (!created) return {};
    return std::string(created->at("CreateR").as_object().at("ID").as_string());
  }
  // Sets "AID" itself, over any the caller gave. Error texts such as "RoomNotFoundError_..." do
  // not parse as JSON and come back as a string value, so is_string() tells a refusal from an
  // answer.
  boost::json::value Ask(const std::string& inRoute, boost::json::object inData, const std::string& inAID = "strong") {
    inData["AID"] = inAID;
    const std::string reply = Post(server.port(), inRoute, inData);
    boost::system::error_code ec;
    boost::json::value parsed = boost::json::parse(reply, ec);
    return ec ? boost::json::value(reply) : parsed;
  }
  std::string IDOf(const boost::json::value& inReply) const {
    // A refusal gives "?", so it cannot pass for the empty id that means no room was found.
    return inReply.is_object() ? std::string(inReply.at("ID").as_string()) : "?";
  }

  roomserver::RoomServer rooms;
  devserver::DevServer server;
  std::map<std::string, boost::json::object> accounts;
  std::vector<std::unique_ptr<roomserver_testing::RoomPeer>> peers;
};

TEST_F(Matchmaking, RoomListsAndMatchesComeFromTheRoomServersOpenRooms) {
  // Two co-op rooms that differ only in auto-match, and a King room, so each query below has a
  // room it must leave out.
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
  // Listing goes by scene whether or not a room is auto-match; only matching leaves out the manual
  // room.
  EXPECT_EQ(listed({{"SceneId", "3002"}}), (std::vector<std::string>{coop, manual}));
  // Naming an activity reaches the King stage too, which the query without either key does not.
  EXPECT_EQ(listed({{"ActivityId", "401"}}), (std::vector<std::string>{king}));
  EXPECT_TRUE(listed({{"SceneId", "9999"}}).empty());
  std::vector<std::string> all = listed({});
  // Both sides are sorted, so this check does not depend on the order in which the rooms are
  // listed.
  std::sort(all.begin(), all.end());
  std::vector<std::string> open{coop, manual};
  std::sort(open.begin(), open.end());
  EXPECT_EQ(all, open) << "with neither asked, every co-op room";
  const boost::json::value one = Ask("MatchRoomHandler.QueryRoomList", {{"SceneId", "3002"}});
  EXPECT_EQ(one.at("Infos").as_array()[0].at("Players").as_array().size(), 1u) << "a seat per player";

  EXPECT_EQ(IDOf(Ask("MatchRoomHandler.MatchPVERoom", {{"SceneID", "3002"}, {"LastRoom", ""}, {"Region", 1}})), coop);
  EXPECT_EQ(IDOf(Ask("MatchRoomHandler.MatchPVERoom", {{"SceneID", "3002"}, {"LastRoom", coop}, {"Region", 1}})), "")
      << "the last room is not offered again, and the manual room never";
  EXPECT_EQ(IDOf(Ask("MatchRoomHandler.MatchPVPRoom", {{"Region", 1}})), king);

  const boost::json::value regions = Ask("MatchRoomHandler.QueryRegionsInfo", {});
  ASSERT_EQ(regions.at("InfoList").as_array().size(), 2u);
  EXPECT_EQ(regions.at("InfoList").as_array()[1].at("Region"), 2);
  EXPECT_EQ(regions.at("InfoList").as_array()[1].at("Port"), rooms.port());
}

// The King battle's match takes the level of its stage and an entry ticket.
TEST_F(Matchmaking, TheKingMatchIsRefusedBelowItsLevelAndWithoutATicket) {
  const std::string king = Open("2001", true, "C");
  ASSERT_FALSE(king.empty());
  // An empty refusal marks the account that must be matched. "weak" has level 10, which is enough,
  // so the missing ticket decides; "novice" has the ticket, so level 9 decides.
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

TEST_F(Matchmaking, DuelsGetANewRoomAndTheLadderHoldsTheAccountsOwnEntry) {
  // An auto-match King room stands open, so the empty id below shows that a duel does not take it.
  ASSERT_FALSE(Open("2001", true, "C").empty());
  const boost::json::value match = Ask("MatchRoomHandler.MatchPVP1V1Room", {{"Region", 1}});
  EXPECT_EQ(IDOf(match), "") << "the room server's AI fills a new room";
  EXPECT_EQ(match.at("Port"), rooms.port());

  // Written straight into the account the next request will be given, so the ladder has to read
  // 640 from there.
  accounts["strong"]["PVP1V1Score"] = 640;
  const boost::json::value ladder = Ask("MatchRoomHandler.QueryPVP1V1RankRankDatas", {});
  ASSERT_TRUE(ladder.is_object()) << ladder;
  EXPECT_FALSE(ladder.at("Ranks").as_array().empty());
  EXPECT_EQ(ladder.at("PlayerData").at("Name"), "Strong");
  EXPECT_EQ(ladder.at("PlayerData").at("Value"), 640);
}

TEST_F(Matchmaking, AJoinBelowTheStagesFightValueAndTheGMRoutesAreRefused) {
  const std::string coop = Open("3002", true, "A");
  ASSERT_FALSE(coop.empty());
  // The stage asks for 50: "strong" with 90 gets in, "weak" with 10 does not, though the room is
  // the same.
  EXPECT_EQ(IDOf(Ask("MatchRoomHandler.GetRoomServerIP", {{"RoomID", coop}}, "strong")), coop);
  const boost::json::value weak = Ask("MatchRoomHandler.GetRoomServerIP", {{"RoomID", coop}}, "weak");
  ASSERT_TRUE(weak.is_string());
  EXPECT_EQ(weak.as_string().find("FightValueNotEnoughError_"), 0u) << weak;
  // "strong" meets the fight value, so only the missing room can be the reason here.
  const boost::json::value gone = Ask("MatchRoomHandler.GetRoomServerIP", {{"RoomID", "777"}}, "strong");
  EXPECT_EQ(gone.as_string().find("RoomNotFoundError_"), 0u) << gone;

  for (const char* route : {"MatchRoomHandler.GMSetKingScore", "MatchRoomHandler.GMKingPVPEndGame",
                            "MatchRoomHandler.GMPVP1V1EndGame", "MatchRoomHandler.GMPVP1V1AddScore",
                            "MatchRoomHandler.GMPVP1V1NextWeek"}) {
    const boost::json::value player = Ask(route, {{"Score", 5}}, "strong");
    ASSERT_TRUE(player.is_string()) << route;
    EXPECT_EQ(player.as_string().find("Version Disable_"), 0u) << route << ": " << player;
    // The same request from the GM gets an empty object, which shows that the refusal hangs on the
    // account and not on the route.
    EXPECT_EQ(Ask(route, {{"Score", 5}}, "gm-1"), boost::json::object{}) << route;
  }

  const boost::json::value ranking = Ask("MatchRoomHandler.QueryWorldKingRankDatas", {});
  // 90 is the fight value of "strong", the account Ask uses when none is named.
  EXPECT_EQ(ranking.at("MyData").at("FightValue"), 90);
  EXPECT_FALSE(ranking.at("RankList").as_array().empty());
}

}  // namespace

namespace {

// A co-op win is paid through the stage-end route: three stars with the
// reward for the account, and the route's answer is the stage result; an
// error answer pays nothing.
TEST(RoomRoutes, EveryCoopWorldBossAndAbyssStageOfTheContentIsARoomBattle) {
  const auto battles = devserver::ReadRoomBattles(engine::testing::ShippedContentFolder());
  std::vector<std::string> ids;
  for (const auto& [id, battle] : battles) {
    ids.push_back(id);
    // Scene type 6 is the King kind, which ends at its time limit and so has no monsters to count.
    EXPECT_EQ(battle.monsters, battle.sceneType == 6 ? 0 : 1) << id << ": its level's one boss, none in the King arena";
    EXPECT_EQ(battle.timeLimit, std::chrono::seconds(300)) << id;
  }
  // The map iterates in string order, so the ids come out sorted. The whole list is compared: a
  // stage of these kinds added to the content or taken from it must be changed here as well.
  EXPECT_EQ(ids, (std::vector<std::string>{"2001", "2002", "3001", "3002", "3003", "7001", "9501", "9502"}));
  EXPECT_EQ(battles.at("2001").sceneType, 6);
  EXPECT_EQ(battles.at("7001").sceneType, 13);
  EXPECT_EQ(battles.at("9501").sceneType, 17);
  EXPECT_TRUE(devserver::ReadRoomBattles("").empty());
}

TEST(RoomRoutes, ACoopWinIsPaidThroughTheStageEndRoute) {
  devserver::DevServer server;
  // Filled on the server's side while this thread waits in pay, hence the mutex in the handler.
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
    // Refuses every request put to it, so a payment that succeeds shows that the payer's call is
    // not held up by the gate.
    return std::optional<devserver::Reply>(devserver::Reply::Error("SessionError", "no session"));
  });
  ASSERT_GT(server.Start(0), 0);
  const auto pay = devserver::RoomResultPayer(server);
  const std::optional<boost::json::object> paid = pay("U1", "3002");
  ASSERT_TRUE(paid);
  EXPECT_TRUE(paid->at("Scenes").is_array());
  // The route was still asked and answered with an error, so this call counts among the two
  // requests below.
  EXPECT_FALSE(pay("nobody", "3002"));
  // Stopping comes before asked is read without the mutex, and sets up the last check.
  server.Stop();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].at("SceneData").as_object().at("StarString"), "111");
  EXPECT_EQ(asked[0].at("GetReward"), 1);
  EXPECT_FALSE(pay("U1", "3002")) << "a stopped server pays nothing";
}

}  // namespace
