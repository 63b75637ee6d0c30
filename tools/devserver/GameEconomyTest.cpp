// The economy of the dev server as the main job runs it, on the shipped
// content: each case signs in a new account and drives the routes the
// client would send, reading the server's own answers.

#include "AccountJson.h"
#include "AddGoldRoutes.h"
#include "Economy.h"
#include "EventRoutes.h"
#include "GameClock.h"
#include "GameRoutes.h"
#include "engine/testing/ShippedContent.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>

namespace {

using devserver::Number;
using devserver::Text;

class Economy {
 public:
  Economy() {
    devserver::RegisterGameRoutes(server_,
                                  devserver::ReadGameRoutesOptions(engine::testing::ShippedContentFolder()));
    const boost::json::object login = Object(Call("AccountHandler.Login", {{"DeviceID", "economy-device"}}));
    id_ = Text(login.at("Info").as_object(), "_id");
    account_ = login;
  }

  // The handler's answer as it would go out (the session gate aside).
  devserver::Reply Call(const std::string& inRoute, boost::json::object inData = {}) {
    devserver::ReceivedRequest request;
    request.route = inRoute;
    if (!id_.empty()) inData["AID"] = id_;
    request.data = std::move(inData);
    devserver::DevServer::Handler handler = server_.HandlerOf(inRoute);
    EXPECT_TRUE(handler) << inRoute;
    return handler ? handler(request) : devserver::Reply::Error("NoRoute", inRoute);
  }
  static boost::json::object Object(const devserver::Reply& inReply) {
    boost::system::error_code ec;
    boost::json::value parsed = boost::json::parse(inReply.body, ec);
    EXPECT_FALSE(ec) << inReply.body;
    return !ec && parsed.is_object() ? parsed.as_object() : boost::json::object{};
  }
  // The error id of a refusal; empty for an answer.
  static std::string Refusal(const devserver::Reply& inReply) {
    if (inReply.body.rfind('{', 0) == 0) return "";
    return inReply.body.substr(0, inReply.body.find('_'));
  }
  // A played clear with that many stars, the starting hero in the team.
  devserver::Reply Clear(const std::string& inStage, const std::string& inStars = "100") {
    return Call("StageHandler.EndGame",
                {{"SceneData", {{"SceneID", inStage}, {"StarString", inStars}}},
                 {"GetReward", 1},
                 {"CharacterGenres", boost::json::array{"2"}}});
  }
  boost::json::object Info() { return Object(Call("AccountHandler.Login", {{"DeviceID", "economy-device"}})).at("Info").as_object(); }
  std::string PetUID() {
    for (const boost::json::value& item : account_.at("Items").as_array())
      if (item.as_object().contains("PetData")) return Text(item.as_object(), "_id");
    return "";
  }

 private:
  devserver::DevServer server_;
  std::string id_;
  boost::json::object account_;
};

// The units of an item in an answer's list.
std::int64_t Units(const boost::json::object& inAnswer, std::string_view inList, std::string_view inItem) {
  std::int64_t units = 0;
  if (const boost::json::value* list = inAnswer.if_contains(inList))
    for (const boost::json::value& item : list->as_array())
      if (Text(item.as_object(), "_StaticID") == inItem) units += Number(item.as_object(), "Count");
  return units;
}

struct Case {
  const char* name;
  std::function<void(Economy&)> run;
};

const Case kCases[] = {
    {"AClearPaysTheStageRowsDropsAndExperience",
     [](Economy& e) {
       const boost::json::object tutorial = Economy::Object(e.Clear("1"));
       EXPECT_EQ(Units(tutorial, "FirstPassItemList", "1"), 500) << "the first-pass drop";
       EXPECT_EQ(Units(tutorial, "FirstPassItemList", "3001"), 3);
       EXPECT_EQ(Units(tutorial, "FirstPassItemList", "12"), 150);
       const boost::json::object& after = tutorial.at("AccountInfo").as_object();
       EXPECT_EQ(Number(after, "Level"), 2) << "120 of the 150 make level 2";
       EXPECT_EQ(Number(after, "Exp"), 30);
       EXPECT_EQ(Number(after, "Energy"), 70) << "level 2's energy gift, free entry";

       const boost::json::object first = Economy::Object(e.Clear("101"));
       EXPECT_EQ(Units(first, "ItemList", "12"), 10) << "the one-star drop";
       EXPECT_EQ(Units(first, "ItemList", "1"), 0) << "no two-star drop for one star";
       EXPECT_EQ(Units(first, "FirstPassItemList", "1"), 300);
       ASSERT_EQ(first.at("RoleDataList").as_array().size(), 1u);
       EXPECT_EQ(Number(first.at("RoleDataList").as_array()[0].as_object(), "Exp"), 20) << "the row's hero experience";
       EXPECT_EQ(Number(first.at("AccountInfo").as_object(), "Exp"), 40);

       const boost::json::object again = Economy::Object(e.Clear("101", "111"));
       EXPECT_FALSE(again.contains("FirstPassItemList")) << "the first pass pays once";
       EXPECT_EQ(Units(again, "ItemList", "1"), 100) << "the two-star drop";
       EXPECT_EQ(Units(again, "ThreeStarItemList", "8001"), 1) << "the three-star drop";
       EXPECT_EQ(Number(again.at("RoleDataList").as_array()[0].as_object(), "Exp"), 40);
     }},
    {"EnergyIsChargedAtEachEntryByItsNumberAndRefilledOnItsTimer",
     [](Economy& e) {
       // Stage 101's cost row: 10, 15, then 20 for every later entry.
       EXPECT_EQ(Number(Economy::Object(e.Clear("101")).at("AccountInfo").as_object(), "Energy"), 50);
       EXPECT_EQ(Number(Economy::Object(e.Clear("101")).at("AccountInfo").as_object(), "Energy"), 35);
       EXPECT_EQ(Number(Economy::Object(e.Clear("101")).at("AccountInfo").as_object(), "Energy"), 15);
       EXPECT_EQ(Economy::Refusal(e.Clear("101")), "EnergyNotEnough");
       EXPECT_EQ(Number(e.Info(), "Energy"), 15) << "a refused entry takes nothing";

       const devserver::EconomyContent content =
           devserver::ReadEconomyContent(engine::testing::ShippedContentFolder());
       boost::json::object info{{"Level", 1}, {"Energy", 58}, {"DevEnergyTime", 1000}};
       devserver::RefillEnergy(content, info, 1000 + 650);
       EXPECT_EQ(Number(info, "Energy"), 60) << "two whole periods of five minutes";
       EXPECT_EQ(Number(info, "DevEnergyTime"), 1650) << "at the cap the clock waits";
       EXPECT_TRUE(devserver::ChargeEnergy(content, info, 6, 2000));
       devserver::RefillEnergy(content, info, 2000 + 299);
       EXPECT_EQ(Number(info, "Energy"), 54);
       devserver::RefillEnergy(content, info, 2000 + 900);
       EXPECT_EQ(Number(info, "Energy"), 57);
       EXPECT_EQ(Number(info, "DevEnergyTime"), 2900);
     }},
    {"AStagesDailyEntriesAreKept",
     [](Economy& e) {
       // Stage 105 takes three entries a day.
       for (int entry = 1; entry <= 3; ++entry) EXPECT_EQ(Economy::Refusal(e.Clear("105")), "") << entry;
       const std::int64_t energy = Number(e.Info(), "Energy");
       EXPECT_EQ(e.Clear("105").body.rfind("Times not enough_", 0), 0u);
       EXPECT_EQ(Number(e.Info(), "Energy"), energy) << "nothing paid for a refused entry";
     }},
    {"TheStarUnlockCostsItsPointsAndChecksLevelAndNodes",
     [](Economy& e) {
       EXPECT_EQ(Economy::Refusal(e.Call("StarHandler.StarUpgrade", {{"StraID", "2"}, {"RoleID", "3"}})),
                 "StarUpgradeError")
           << "node 2 needs level 2";
       e.Clear("1");
       EXPECT_EQ(Economy::Refusal(e.Call("StarHandler.StarUpgrade", {{"StraID", "3"}, {"RoleID", "3"}})),
                 "StarUpgradeError")
           << "node 3 follows node 2, still shut";
       const boost::json::object opened = Economy::Object(e.Call("StarHandler.StarUpgrade", {{"StraID", "2"}, {"RoleID", "3"}}));
       EXPECT_EQ(Number(opened, "NowDKP"), 15) << "30 points less its 15";

       const devserver::EconomyContent content =
           devserver::ReadEconomyContent(engine::testing::ShippedContentFolder());
       boost::json::object account{{"Info", {{"Level", 3}}},
                                   {"StarInfo", {{"DKP", 15}, {"RoleStarMap", {{"3", devserver::Base64({0b110})}}}}}};
       EXPECT_FALSE(devserver::UpgradeStar(content, account, "3", "3").error.empty()) << "15 points of 20";
       account["StarInfo"].as_object()["DKP"] = 25;
       EXPECT_FALSE(devserver::UpgradeStar(content, account, "3", "4").error.empty()) << "the closing node is not sold";
       const devserver::StarUpgradeResult done = devserver::UpgradeStar(content, account, "3", "3");
       EXPECT_EQ(done.error, "");
       EXPECT_EQ(done.points, 5);
       EXPECT_EQ(devserver::DecodeBase64(Text(account["StarInfo"].as_object()["RoleStarMap"].as_object(), "3")),
                 (std::vector<std::uint8_t>{0b11110}))
           << "the page's closing node opened with its last node";
     }},
    {"ANewAccountFoundsAGuildWithWhatItsClearsPaid",
     [](Economy& e) {
       EXPECT_EQ(Economy::Refusal(e.Call("GuildHandler.Create", {{"GuildName", "Early"}})), "GuildError")
           << "100 diamonds of 500";
       for (const char* stage : {"1", "101", "102", "104"}) EXPECT_EQ(Economy::Refusal(e.Clear(stage)), "") << stage;
       EXPECT_EQ(Economy::Refusal(e.Call("GuildHandler.Create", {{"GuildName", "Lanterns"}})), "");
       EXPECT_FALSE(Text(e.Info(), "Guild").empty());
     }},
    {"AFirstTopUpPaysItsGiftOnceAndCountsForTheTargets",
     [](Economy& e) {
       EXPECT_EQ(Economy::Refusal(e.Call("FirstAddGoldHandler.ReceieveFirstAddGoldReward")), "Error");
       EXPECT_EQ(Number(Economy::Object(e.Call("AddGoldReward_C_Handler.QueryRecord")), "AccumulateAddGold"), 0);
       EXPECT_EQ(Economy::Refusal(e.Call("AddGoldHandler.SamplePurchase", {{"Gold", 0}})), "Error");
       EXPECT_EQ(Number(Economy::Object(e.Call("AddGoldHandler.SamplePurchase", {{"Gold", 60}})), "RealGold"), 60);
       EXPECT_EQ(Economy::Object(e.Call("FirstAddGoldHandler.QueryFirstAddGoldRecord")).at("Complated"), true);
       EXPECT_EQ(Economy::Refusal(e.Call("FirstAddGoldHandler.ReceieveFirstAddGoldReward")), "");
       EXPECT_EQ(e.Call("FirstAddGoldHandler.ReceieveFirstAddGoldReward").body.rfind("Error_Rewarded", 0), 0u);
       EXPECT_EQ(e.Call("AddGoldReward_C_Handler.ReceiveReward").body.rfind("Error_TargetGold", 0), 0u);
       e.Call("AddGoldHandler.SamplePurchase", {{"Gold", 600}});
       EXPECT_EQ(Number(Economy::Object(e.Call("AddGoldReward_C_Handler.QueryRecord")), "AccumulateAddGold"), 660);
       EXPECT_EQ(Economy::Refusal(e.Call("AddGoldReward_C_Handler.ReceiveReward")), "") << "600 reached";
     }},
    {"ALuckyCatPlayCountsAsSpentWhateverItWinsBack",
     [](Economy& e) {
       EXPECT_EQ(Number(Economy::Object(e.Call("CostGoldRewardHandler.QueryRecord")), "AccumulateCostGold"), 0);
       const boost::json::object play = Economy::Object(e.Call("LuckyCatHandler.Play"));
       EXPECT_EQ(Number(play, "CostGold"), 50);
       EXPECT_GE(Number(play, "GetGold"), 40);
       EXPECT_EQ(Number(Economy::Object(e.Call("CostGoldRewardHandler.QueryRecord")), "AccumulateCostGold"), 50);
     }},
    {"AnEventsWindowIsFixedAtItsFirstQuery",
     [](Economy&) {
       constexpr std::int64_t kNoon = 1710072000;
       boost::json::object account{{"Info", {{"_id", "w1"}, {"FreeGold", 0}, {"RealGold", 0}}}};
       const devserver::EventGrant grant = [](boost::json::object&, const std::string&, std::int64_t) {
         return boost::json::object{};
       };
       for (const char* route : {"AddGoldReward_A_Handler.QueryTable", "CostGoldRewardHandler.QueryTable"}) {
         const auto first = Economy::Object(devserver::AddGoldRoute(route, {}, account, kNoon, grant));
         const auto later = Economy::Object(devserver::AddGoldRoute(route, {}, account, kNoon + 2 * 86400, grant));
         EXPECT_EQ(first.at("StartTime"), later.at("StartTime")) << route;
         EXPECT_EQ(first.at("EndTime"), later.at("EndTime")) << route;
       }
       auto start = [&](const char* inRoute, std::int64_t inNow) {
         boost::json::object table = Economy::Object(devserver::EventRoute(inRoute, {}, account, false, inNow, grant));
         if (const boost::json::value* list = table.if_contains("TableList")) table = list->at(0).as_object();
         return Text(table, "StartTime");
       };
       for (const char* route : {"LuckyCatHandler.QueryTable", "LittleMaryHandler.QueryTable", "OnlineRewardHandler.QueryTables"}) {
         const std::string first = start(route, kNoon);
         EXPECT_FALSE(first.empty()) << route;
         EXPECT_EQ(first, start(route, kNoon + 2 * 86400)) << route;
       }
     }},
    {"ClaimsTheAccountHasNoRightToAreRefused",
     [](Economy& e) {
       EXPECT_EQ(e.Call("SignInHandler.ReceiveSignInReward", {{"TableType", "Return"}}).body.rfind("Error NoData_", 0), 0u)
           << "not a returning account";
       EXPECT_EQ(Economy::Refusal(e.Call("SignInHandler.ReceiveSignInReward", {{"TableType", "NewAccount"}})), "");
       EXPECT_EQ(e.Call("CarnivalHandler.Receive").body.rfind("Error_ErrorNoReward", 0), 0u) << "its quests unfinished";
       EXPECT_EQ(Number(Economy::Object(e.Call("CarnivalHandler.QueryRecord")), "ComplateQuestCount"), 0);
     }},
    {"ThePetsDispatchTakesHalfTheTimeWithTheSubscription",
     [](Economy& e) {
       const std::string pet = e.PetUID();
       ASSERT_FALSE(pet.empty());
       const std::int64_t before = devserver::GameNow();
       const boost::json::object sent = Economy::Object(
           e.Call("PetQuestHandler.DispatchQuest", {{"QuestID", "PQ_EVENT"}, {"DispatchPetUID", boost::json::array{pet.c_str()}}}));
       std::string finish;
       for (const boost::json::value& quest : sent.at("PetQuest").at("QuestList").as_array())
         if (Text(quest.as_object(), "QuestID") == "PQ_EVENT")
           finish = Text(quest.as_object().at("PetDispatchData").as_object(), "FinishTime");
       EXPECT_TRUE(finish == devserver::DateText(before + 22 * 60) || finish == devserver::DateText(before + 22 * 60 + 1))
           << "45 minutes halved: " << finish;
     }},
};

void PrintTo(const Case& inCase, std::ostream* outStream) { *outStream << inCase.name; }

class GameEconomyTest : public ::testing::TestWithParam<Case> {};

TEST_P(GameEconomyTest, Holds) {
  Economy economy;
  GetParam().run(economy);
}

INSTANTIATE_TEST_SUITE_P(DevServer, GameEconomyTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& inCase) { return std::string(inCase.param.name); });

}  // namespace
