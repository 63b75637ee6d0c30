// What one player's replies tell of another: the game routes on the shipped
// content, two accounts that meet as guild leader and applicant, as friends,
// in the chat and through the friend code, and every reply about the other
// searched for what only its owner may see.

#include "routes/AIPVPRoutes.h"
#include "rules/AccountJson.h"
#include "hosts/DevServer.h"
#include "routes/GameRoutes.h"
#include "engine/testing/ShippedContent.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace devserver {
namespace {

class OtherPlayersReplies : public ::testing::Test {
 protected:
  struct Player {
    std::string aid;
    std::string session;
    std::string code;
  };

  void SetUp() override {
    RegisterGameRoutes(server, ReadGameRoutesOptions(engine::testing::ShippedContentFolder()));
    owner = SignUp("Vesna", "device-of-vesna");
    viewer = SignUp("Otto", "device-of-otto");
  }

  // The route's answer as it would go out (the session gate aside).
  Reply Call(const Player& inWho, const std::string& inRoute, boost::json::object inData = {}) {
    ReceivedRequest request;
    request.route = inRoute;
    inData["AID"] = inWho.aid;
    request.data = std::move(inData);
    DevServer::Handler handler = server.HandlerOf(inRoute);
    EXPECT_TRUE(handler) << inRoute;
    return handler ? handler(request) : Reply::Error("NoRoute", inRoute);
  }
  static std::string Refusal(const Reply& inReply) {
    return inReply.body.rfind('{', 0) == 0 ? "" : inReply.body.substr(0, inReply.body.find('_'));
  }
  Player SignUp(const std::string& inName, const std::string& inDevice) {
    ReceivedRequest login;
    login.route = "AccountHandler.Login";
    login.data = {{"DeviceID", inDevice}, {"NSession", 1}};
    const boost::json::value answer = boost::json::parse(server.HandlerOf(login.route)(login).body);
    Player player{Text(answer.as_object(), "AID"), Text(answer.as_object(), "SessionID"),
                  Text(answer.as_object(), "CUID")};
    EXPECT_EQ(Refusal(Call(player, "AccountHandler.SetName", {{"Name", inName}})), "");
    return player;
  }

  DevServer server;
  Player owner;
  Player viewer;
};

TEST_F(OtherPlayersReplies, CarryThePublicSummaryOnly) {
  // Vesna, whose secrets are looked for: her device, her session, her
  // wallet, her friend code; she has a hero, a guild request, a friend
  // request and a chat line for Otto's routes to show.
  ASSERT_EQ(Refusal(Call(owner, "AddGoldHandler.SamplePurchase", {{"Gold", 3000}})), "");
  ASSERT_EQ(Refusal(Call(viewer, "AddGoldHandler.SamplePurchase", {{"Gold", 3000}})), "");
  ASSERT_EQ(Refusal(Call(viewer, "GuildHandler.Create", {{"GuildName", "Lanterns"}, {"ExamineType", 0}})), "");
  const boost::json::value guilds = boost::json::parse(Call(owner, "GuildHandler.QueryAccountJoinRequest").body);
  ASSERT_FALSE(guilds.at("Guilds").as_array().empty());
  const std::string guild = Text(guilds.at("Guilds").as_array()[0].as_object(), "_id");
  ASSERT_EQ(Refusal(Call(owner, "GuildHandler.Join", {{"_id", guild}})), "");
  ASSERT_EQ(Refusal(Call(owner, "FriendHandler.AskGameFriend", {{"TargetAID", viewer.aid}})), "");
  ASSERT_EQ(Refusal(Call(owner, "ChatHandler.SendMsg", {{"MsgType", "Complex"}, {"Content", "hi"}})), "");

  const std::vector<std::string> secrets{"SocialInfo", "DeviceID",  "device-of-vesna", "GoogleID", "GoogleAdsID",
                                         "TaskelID",   "FreeGold",  "RealGold",        "\"Money\"", "\"Energy\"",
                                         "CUID",       "SessionID", owner.session,     "VersionControlInfo"};
  struct Case {
    const char* route;
    boost::json::object data;
    // Whether the answer must name Vesna: each route shows her somewhere.
    bool names = true;
  };
  const std::vector<Case> cases{
      {"GuildHandler.QueryGuildJoinRequest", {}},
      {"FriendHandler.QueryGameFriends", {}},
      {"FriendHandler.FindGameFriend", {{"FriendCode", owner.code}}},
      {"AccountHandler.GetPlayerCard", {{"CardID", owner.aid}}},
      {"ChatHandler.QueryMsg", {}},
      {"FriendHandler.AgreeAskGameFriend", {{"TargetAID", owner.aid}}},
      {"FriendHandler.QueryGameFriends", {}},
      {"FriendFightHelpHandler.QueryFriendHelper", {}},
      {"GuildHandler.ConfirmJoin", {{"JoinID", owner.aid}}, false},
      {"GuildHandler.QueryAllMember", {}},
      {"FriendHandler.QueryRecommendGameFriends", {}, false},
  };
  for (const Case& c : cases) {
    const Reply reply = Call(viewer, c.route, c.data);
    ASSERT_EQ(Refusal(reply), "") << c.route << ": " << reply.body;
    if (c.names) {
      EXPECT_NE(reply.body.find("Vesna"), std::string::npos) << c.route << ": " << reply.body;
    }
    for (const std::string& secret : secrets)
      EXPECT_EQ(reply.body.find(secret), std::string::npos) << c.route << " tells " << secret << ": " << reply.body;
  }
}

// Another player's request and member rows carry the fight value the
// server reckons from its heroes and their pieces, as the AI battle does,
// and its last login.
TEST_F(OtherPlayersReplies, CarryTheReckonedFightValueAndTheLastLogin) {
  ASSERT_EQ(Refusal(Call(viewer, "AddGoldHandler.SamplePurchase", {{"Gold", 3000}})), "");
  ASSERT_EQ(Refusal(Call(viewer, "GuildHandler.Create", {{"GuildName", "Lanterns"}, {"ExamineType", 0}})), "");
  const boost::json::value guilds = boost::json::parse(Call(owner, "GuildHandler.QueryAccountJoinRequest").body);
  ASSERT_FALSE(guilds.at("Guilds").as_array().empty());
  ASSERT_EQ(Refusal(Call(owner, "GuildHandler.Join", {{"_id", guilds.at("Guilds").as_array()[0].at("_id")}})), "");
  const std::int64_t reckoned = ReckonedFightValue(boost::json::parse(Call(owner, "AccountHandler.Login").body).as_object());
  EXPECT_GT(reckoned, 1) << "a new account's hero and the pieces it wears";
  const auto vesna = [&](const char* inRoute, const char* inList, boost::json::object inData = {}) {
    const boost::json::value answer = boost::json::parse(Call(viewer, inRoute, std::move(inData)).body);
    for (const boost::json::value& row : answer.at(inList).as_array())
      if (Text(row.as_object(), "Name") == "Vesna") return row.as_object();
    return boost::json::object{};
  };
  const boost::json::object asking = vesna("GuildHandler.QueryGuildJoinRequest", "Accounts");
  ASSERT_EQ(Refusal(Call(viewer, "GuildHandler.ConfirmJoin", {{"JoinID", owner.aid}})), "");
  const boost::json::object member = vesna("GuildHandler.QueryAllMember", "Members");
  for (const boost::json::object* row : {&asking, &member}) {
    ASSERT_FALSE(row->empty());
    EXPECT_EQ(Number(*row, "FightValue"), reckoned);
    EXPECT_FALSE(Text(*row, "LastLogin").empty());
  }
}

}  // namespace
}  // namespace devserver
