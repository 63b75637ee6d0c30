// The economy of the dev server as the main job runs it, on the shipped
// content: each case signs in a new account and drives the routes the
// client would send, reading the server's own answers.

#include "AccountJson.h"
#include "Authority.h"
#include "AddGoldRoutes.h"
#include "Economy.h"
#include "EventRoutes.h"
#include "GameClock.h"
#include "GameRoutes.h"
#include "PetRoutes.h"
#include "engine/testing/ShippedContent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <random>
#include <set>
#include <string>

namespace {

using devserver::Number;
using devserver::Text;

// Gives each test its own server with one signed-in account, and calls the handlers directly. Call
// returns the raw reply; Object reads it as an accepted answer and Refusal reads the error id.
class Economy {
 public:
  // The routes must be registered before the login, which already goes through Call. At that point
  // id_ is still empty, so the login is sent without an account id.
  Economy() {
    devserver::RegisterGameRoutes(server_,
                                  devserver::ReadGameRoutesOptions(engine::testing::ShippedContentFolder()));
    const boost::json::object login = Object(Call("AccountHandler.Login", {{"DeviceID", "economy-device"}}));
    id_ = Text(login.at("Info").as_object(), "_id");
    // Keeps the answer of this first login. Later calls do not update it, so current values have
    // to come from Info().
    account_ = login;
  }

  // The handler's answer as it would go out (the session gate aside).
  devserver::Reply Call(const std::string& inRoute, boost::json::object inData = {}) {
    devserver::ReceivedRequest request;
    request.route = inRoute;
    if (!id_.empty()) inData["AID"] = id_;
    request.data = std::move(inData);
    devserver::DevServer::Handler handler = server_.HandlerOf(inRoute);
    // A missing handler fails the test here but does not stop it: the caller gets a NoRoute error
    // and goes on.
    EXPECT_TRUE(handler) << inRoute;
    return handler ? handler(request) : devserver::Reply::Error("NoRoute", inRoute);
  }
  // For accepted answers. A refusal is not JSON, so it fails the expectation, and the caller gets
  // an empty object on which at() throws.
  static boost::json::object Object(const devserver::Reply& inReply) {
    boost::system::error_code ec;
    boost::json::value parsed = boost::json::parse(inReply.body, ec);
    EXPECT_FALSE(ec) << inReply.body;
    return !ec && parsed.is_object() ? parsed.as_object() : boost::json::object{};
  }
  // The error id of a refusal; empty for an answer.
  static std::string Refusal(const devserver::Reply& inReply) {
    // With position 0, rfind looks at the start of the text and nowhere else, so this asks whether
    // the body begins with a brace.
    if (inReply.body.rfind('{', 0) == 0) return "";
    // Cuts at the first underscore: "Error_Rewarded" gives "Error". Tests that must tell two such
    // errors apart compare the start of the body instead.
    return inReply.body.substr(0, inReply.body.find('_'));
  }
  // A played clear with that many stars, the starting hero in the team.
  devserver::Reply Clear(const std::string& inStage, const std::string& inStars = "100") {
    // The star string has one character per star: "100" is a clear with one star and "111" one
    // with all three.
    return Call("StageHandler.EndGame",
                {{"SceneData", {{"SceneID", inStage}, {"StarString", inStars}}},
                 {"GetReward", 1},
                 {"CharacterGenres", boost::json::array{"2"}}});
  }
  // Logs in again with the same device to get the account as it is now, because account_ still
  // shows the state at the first login.
  boost::json::object Info() { return Object(Call("AccountHandler.Login", {{"DeviceID", "economy-device"}})).at("Info").as_object(); }
  // Returns the first item that carries pet data, as listed at the first login, or an empty string
  // when there is none.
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
  // An item may appear in several entries of a list, so their counts are added up. A missing list
  // also gives 0, which means 0 does not prove that the list was sent.
  std::int64_t units = 0;
  if (const boost::json::value* list = inAnswer.if_contains(inList))
    for (const boost::json::value& item : list->as_array())
      if (Text(item.as_object(), "_StaticID") == inItem) units += Number(item.as_object(), "Count");
  return units;
}

// The name becomes part of the GoogleTest test name, so it must be unique in the table and made of
// letters and digits.
struct Case {
  const char* name;
  std::function<void(Economy&)> run;
};

// Each case gets a new Economy from the Holds test below, so the cases can run in any order and
// share no account.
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
       // A new account has 60 energy, as the next case shows when a first entry costing 10 leaves
       // 50, so 70 means a gift of 10.
       EXPECT_EQ(Number(after, "Energy"), 70) << "level 2's energy gift, free entry";

       const boost::json::object first = Economy::Object(e.Clear("101"));
       EXPECT_EQ(Units(first, "ItemList", "12"), 10) << "the one-star drop";
       EXPECT_EQ(Units(first, "ItemList", "1"), 0) << "no two-star drop for one star";
       EXPECT_EQ(Units(first, "FirstPassItemList", "1"), 300);
       ASSERT_EQ(first.at("RoleDataList").as_array().size(), 1u);
       EXPECT_EQ(Number(first.at("RoleDataList").as_array()[0].as_object(), "Exp"), 20) << "the row's hero experience";
       // The 30 left over from the tutorial plus the 10 of the one-star drop.
       EXPECT_EQ(Number(first.at("AccountInfo").as_object(), "Exp"), 40);

       // The second clear is made with three stars, so it shows the drops the one-star clear did
       // not pay and, at the same time, that the first-pass list is gone.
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
       // From 60 energy the three entries cost 10, 15 and 20 and leave 50, 35 and 15. The fourth
       // would cost 20 again, more than the 15 that remain.
       EXPECT_EQ(Number(Economy::Object(e.Clear("101")).at("AccountInfo").as_object(), "Energy"), 35);
       EXPECT_EQ(Number(Economy::Object(e.Clear("101")).at("AccountInfo").as_object(), "Energy"), 15);
       EXPECT_EQ(Economy::Refusal(e.Clear("101")), "EnergyNotEnough");
       EXPECT_EQ(Number(e.Info(), "Energy"), 15) << "a refused entry takes nothing";

       // The refill is tested on a hand-made account with chosen times, since the routes use the
       // real clock.
       const devserver::EconomyContent content =
           devserver::ReadEconomyContent(engine::testing::ShippedContentFolder());
       boost::json::object info{{"Level", 1}, {"Energy", 58}, {"DevEnergyTime", 1000}};
       // 650 seconds hold two full periods of 300, which lift 58 to the cap of 60. The 50 seconds
       // left over are not carried on: at the cap the stored time becomes the current one.
       devserver::RefillEnergy(content, info, 1000 + 650);
       EXPECT_EQ(Number(info, "Energy"), 60) << "two whole periods of five minutes";
       EXPECT_EQ(Number(info, "DevEnergyTime"), 1650) << "at the cap the clock waits";
       // Paying 6 of the 60 leaves 54, and the wait for the next point must start at this moment,
       // 2000. Counted from the old 1650, the check at 2299 would already find two full periods.
       EXPECT_TRUE(devserver::ChargeEnergy(content, info, 6, 2000));
       devserver::RefillEnergy(content, info, 2000 + 299);
       EXPECT_EQ(Number(info, "Energy"), 54);
       // 900 seconds are exactly three periods, so 54 becomes 57 and the stored time moves to
       // 2900.
       devserver::RefillEnergy(content, info, 2000 + 900);
       EXPECT_EQ(Number(info, "Energy"), 57);
       EXPECT_EQ(Number(info, "DevEnergyTime"), 2900);
     }},
    {"AStagesDailyEntriesAreKept",
     [](Economy& e) {
       // Stage 105 takes three entries a day, from level 5.
       for (const char* stage : {"1", "101", "102", "104"}) EXPECT_EQ(Economy::Refusal(e.Clear(stage)), "") << stage;
       for (int entry = 1; entry <= 3; ++entry) EXPECT_EQ(Economy::Refusal(e.Clear("105")), "") << entry;
       // Read after the three accepted entries and before the refused one, so the comparison
       // covers the refused entry alone.
       const std::int64_t energy = Number(e.Info(), "Energy");
       EXPECT_EQ(e.Clear("105").body.rfind("Times not enough_", 0), 0u);
       EXPECT_EQ(Number(e.Info(), "Energy"), energy) << "nothing paid for a refused entry";
     }},
    {"TheStarUnlockCostsItsPointsAndChecksLevelAndNodes",
     [](Economy& e) {
       EXPECT_EQ(Economy::Refusal(e.Call("StarHandler.StarUpgrade", {{"StraID", "2"}, {"RoleID", "3"}})),
                 "StarUpgradeError")
           << "node 2 needs level 2";
       // The tutorial clear raises the account to level 2, which removes the first refusal's
       // reason. The next refusal therefore comes from the order of the nodes.
       e.Clear("1");
       EXPECT_EQ(Economy::Refusal(e.Call("StarHandler.StarUpgrade", {{"StraID", "3"}, {"RoleID", "3"}})),
                 "StarUpgradeError")
           << "node 3 follows node 2, still shut";
       const boost::json::object opened = Economy::Object(e.Call("StarHandler.StarUpgrade", {{"StraID", "2"}, {"RoleID", "3"}}));
       EXPECT_EQ(Number(opened, "NowDKP"), 15) << "30 points less its 15";

       const devserver::EconomyContent content =
           devserver::ReadEconomyContent(engine::testing::ShippedContentFolder());
       // Bit n of the map stands for node n, so 0b110 means that nodes 1 and 2 are open. The
       // hand-made account sets level and points exactly, without clearing stages for them.
       boost::json::object account{{"Info", {{"Level", 3}}},
                                   {"StarInfo", {{"DKP", 15}, {"RoleStarMap", {{"3", devserver::Base64({0b110})}}}}}};
       EXPECT_FALSE(devserver::UpgradeStar(content, account, "3", "3").error.empty()) << "15 points of 20";
       // With 25 points the account can pay for node 3, which costs 20, and keeps 5.
       account["StarInfo"].as_object()["DKP"] = 25;
       EXPECT_FALSE(devserver::UpgradeStar(content, account, "3", "4").error.empty()) << "the closing node is not sold";
       const devserver::StarUpgradeResult done = devserver::UpgradeStar(content, account, "3", "3");
       EXPECT_EQ(done.error, "");
       EXPECT_EQ(done.points, 5);
       // Buying node 3 sets bit 3 and, with it, bit 4 for the closing node, so 0b110 becomes
       // 0b11110. Node 4 was refused as a purchase just above.
       EXPECT_EQ(devserver::DecodeBase64(Text(account["StarInfo"].as_object()["RoleStarMap"].as_object(), "3")),
                 (std::vector<std::uint8_t>{0b11110}))
           << "the page's closing node opened with its last node";
     }},
    {"ANewAccountFoundsAGuildWithWhatItsClearsPaid",
     [](Economy& e) {
       EXPECT_EQ(Economy::Refusal(e.Call("GuildHandler.Create", {{"GuildName", "Early"}})), "GuildError")
           << "100 diamonds of 500";
       // These clears pay the diamonds that were lacking for the fee. Each is checked, so a
       // refused stage shows up here and not as a puzzling guild error.
       for (const char* stage : {"1", "101", "102", "104"}) EXPECT_EQ(Economy::Refusal(e.Clear(stage)), "") << stage;
       EXPECT_EQ(Economy::Refusal(e.Call("GuildHandler.Create", {{"GuildName", "Lanterns"}})), "");
       EXPECT_FALSE(Text(e.Info(), "Guild").empty());
     }},
    {"AFirstTopUpPaysItsGiftOnceAndCountsForTheTargets",
     [](Economy& e) {
       // Asked before a top-up has been made, so there is no gift to receive yet.
       EXPECT_EQ(Economy::Refusal(e.Call("FirstAddGoldHandler.ReceieveFirstAddGoldReward")), "Error");
       EXPECT_EQ(Number(Economy::Object(e.Call("AddGoldReward_C_Handler.QueryRecord")), "AccumulateAddGold"), 0);
       EXPECT_EQ(Economy::Refusal(e.Call("AddGoldHandler.SamplePurchase", {{"Gold", 0}})), "Error");
       EXPECT_EQ(Number(Economy::Object(e.Call("AddGoldHandler.SamplePurchase", {{"Gold", 60}})), "RealGold"), 60);
       EXPECT_EQ(Economy::Object(e.Call("FirstAddGoldHandler.QueryFirstAddGoldRecord")).at("Complated"), true);
       EXPECT_EQ(Economy::Refusal(e.Call("FirstAddGoldHandler.ReceieveFirstAddGoldReward")), "");
       // Refusal would give "Error" for this reply and for the one at the start of the case, so
       // the longer prefix is compared to prove that the reason is now the gift already received.
       EXPECT_EQ(e.Call("FirstAddGoldHandler.ReceieveFirstAddGoldReward").body.rfind("Error_Rewarded", 0), 0u);
       // The total is 60 here, short of the 600 the first target asks for. The next purchase
       // brings it to 660.
       EXPECT_EQ(e.Call("AddGoldReward_C_Handler.ReceiveReward").body.rfind("Error_TargetGold", 0), 0u);
       e.Call("AddGoldHandler.SamplePurchase", {{"Gold", 600}});
       EXPECT_EQ(Number(Economy::Object(e.Call("AddGoldReward_C_Handler.QueryRecord")), "AccumulateAddGold"), 660);
       EXPECT_EQ(Economy::Refusal(e.Call("AddGoldReward_C_Handler.ReceiveReward")), "") << "600 reached";
     }},
    {"TheShopsDiamondProductIsATopUp",
     [](Economy& e) {
       EXPECT_EQ(Economy::Refusal(e.Call("FirstAddGoldHandler.ReceieveFirstAddGoldReward")), "Error");
       // Free and paid diamonds are added together because the shop's NowGold is the sum of both.
       const std::int64_t gold = Number(e.Info(), "FreeGold") + Number(e.Info(), "RealGold");
       const boost::json::object bought = Economy::Object(e.Call("NewStoreHandler.BuyItem", {{"StoreID", "Shop3_Gold"}}));
       EXPECT_EQ(Units(bought, "Items", "50"), 60);
       EXPECT_EQ(Number(bought, "NowGold"), gold + 60);
       // The whole 60 is the purchase: this account had no paid diamonds before it.
       EXPECT_EQ(Number(e.Info(), "RealGold"), 60) << "paid diamonds";
       EXPECT_EQ(Number(Economy::Object(e.Call("AddGoldReward_C_Handler.QueryRecord")), "AccumulateAddGold"), 60);
       EXPECT_EQ(Economy::Object(e.Call("FirstAddGoldHandler.QueryFirstAddGoldRecord")).at("Complated"), true);
       EXPECT_EQ(Economy::Refusal(e.Call("FirstAddGoldHandler.ReceieveFirstAddGoldReward")), "");
     }},
    {"ALuckyCatPlayCountsAsSpentWhateverItWinsBack",
     [](Economy& e) {
       EXPECT_EQ(Number(Economy::Object(e.Call("CostGoldRewardHandler.QueryRecord")), "AccumulateCostGold"), 0);
       // A play costs 50 and wins back at least 40. The record must show the full 50 and not the
       // difference between the two.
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
         // Both queries get the same account object, so the window fixed by the first can be found
         // there by the second, two days later. A window worked out anew from the time would move.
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
       // The error id alone would be "Error", so the longer prefix is compared to show that the
       // missing reward is the reason.
       EXPECT_EQ(e.Call("CarnivalHandler.Receive").body.rfind("Error_ErrorNoReward", 0), 0u) << "its quests unfinished";
       EXPECT_EQ(Number(Economy::Object(e.Call("CarnivalHandler.QueryRecord")), "ComplateQuestCount"), 0);
     }},
    {"ThePetsDispatchTakesHalfTheTimeWithTheSubscription",
     [](Economy& e) {
       const std::string pet = e.PetUID();
       // ASSERT leaves the lambda at once, so the dispatch is not sent with an empty pet id.
       ASSERT_FALSE(pet.empty());
       // Taken before the request. The server reads its own clock a little later, perhaps in the
       // next second, which is why the check below accepts two finish times.
       const std::int64_t before = devserver::GameNow();
       const boost::json::object sent = Economy::Object(
           e.Call("PetQuestHandler.DispatchQuest", {{"QuestID", "PQ_EVENT"}, {"DispatchPetUID", boost::json::array{pet.c_str()}}}));
       // Stays empty when the quest is not in the answer, and the comparison below then fails.
       std::string finish;
       for (const boost::json::value& quest : sent.at("PetQuest").at("QuestList").as_array())
         if (Text(quest.as_object(), "QuestID") == "PQ_EVENT")
           finish = Text(quest.as_object().at("PetDispatchData").as_object(), "FinishTime");
       // Half of 45 minutes is 22.5, and the finish time counts 22 whole minutes, or 1320 seconds.
       EXPECT_TRUE(finish == devserver::DateText(before + 22 * 60) || finish == devserver::DateText(before + 22 * 60 + 1))
           << "45 minutes halved: " << finish;
     }},
};

// A stage clear of an activity stage is the activity's entry: each row
// names a stage, what the account has done before and the refusal
// expected (empty: accepted).
struct Entry {
  const char* name;
  const char* stage;
  // Brings the new account to the state the row describes, before the clear that is being judged.
  std::function<void(Economy&)> before;
  const char* refusal;
};

// Today's trial of the two and the other one: 201 opens on Mondays,
// Wednesdays and Fridays, 204 on the other days.
bool TrialOneOpensToday() {
  // Counts Sunday as 0: day 0 gives 4, a Thursday, and day 4 gives 1, a Monday.
  const int weekday = static_cast<int>((devserver::DayOf(devserver::GameNow()) + 4) % 7);
  return weekday == 1 || weekday == 3 || weekday == 5;
}
// The table below calls this function and ShutTrial while the program starts, so the stages belong
// to the game day of the start.
const char* TodaysTrial() { return TrialOneOpensToday() ? "2301" : "2311"; }
const char* ShutTrial() { return TrialOneOpensToday() ? "2311" : "2301"; }

const Entry kEntries[] = {
    {"AChapterStageBelowItsLevel", "102", [](Economy&) {}, "Stage no open"},
    {"AChapterStageAtItsLevel", "102", [](Economy& e) { e.Clear("1"); }, ""},
    {"AHolidayStageBelowItsLevel", "2202", [](Economy&) {}, "Stage no open"},
    {"AHolidayStageWithEntriesLeft", "2201", [](Economy& e) { e.Clear("2201"); }, ""},
    {"AHolidayStageAfterTheDaysEntries", "2201",
     [](Economy& e) {
       // Uses up both entries of the day; the test's own clear is then the third and is refused.
       for (int n = 0; n < 2; ++n) EXPECT_EQ(Economy::Refusal(e.Clear("2201")), "");
     },
     "Times not enough"},
    {"AHolidayStageWithABoughtEntry", "2201",
     [](Economy& e) {
       for (int n = 0; n < 2; ++n) e.Clear("2201");
       // Buys one more entry for activity "202", to which stage 2201 belongs. Without it the third
       // clear would be refused as in the row above.
       EXPECT_EQ(Economy::Refusal(e.Call("ActivityHandler.AddAcivityCount", {{"Activity", "202"}})), "");
     },
     ""},
    {"ATrialBeforeItsRequiredStage", TodaysTrial(), [](Economy&) {}, "Stage no open"},
    {"ATrialAfterItsRequiredStage", TodaysTrial(), [](Economy& e) { e.Clear("101"); }, ""},
    {"ATrialOnADayItIsShut", ShutTrial(), [](Economy& e) { e.Clear("101"); }, "Stage no open"},
    {"AWorldBossBelowItsLevel", "7001", [](Economy&) {}, "Stage no open"},
    {"ATowerFloorBelowItsLevel", "4001", [](Economy&) {}, "Stage no open"},
    {"AnEventTowerFloorAnyNumberOfTimes", "4101",
     [](Economy& e) {
       // With the test's own clear this makes five entries, none of them refused for a daily
       // count.
       for (int n = 0; n < 4; ++n) EXPECT_EQ(Economy::Refusal(e.Clear("4101")), "");
     },
     ""},
};

// GoogleTest finds this function by the argument's type and prints the row's name in failure
// messages. Without it, it would print the bytes of the struct.
void PrintTo(const Entry& inEntry, std::ostream* outStream) { *outStream << inEntry.name; }

class StageEntryTest : public ::testing::TestWithParam<Entry> {};

// Runs once per row of kEntries: prepare the account, clear the stage, compare the error id. An
// accepted clear has an empty id, which matches an empty refusal.
TEST_P(StageEntryTest, IsRefusedOrLetIn) {
  Economy economy;
  GetParam().before(economy);
  // Read after the preparation, whose own clears change energy and experience.
  const boost::json::object info = economy.Info();
  const devserver::Reply reply = economy.Clear(GetParam().stage);
  EXPECT_EQ(Economy::Refusal(reply), GetParam().refusal) << reply.body;
  // The comparison is made for refusals alone, since an accepted clear may pay experience and cost
  // energy.
  if (*GetParam().refusal != '\0') {
    const boost::json::object after = economy.Info();
    EXPECT_EQ(Number(after, "Energy"), Number(info, "Energy")) << "a refused entry takes nothing";
    EXPECT_EQ(Number(after, "Exp"), Number(info, "Exp"));
  }
}

// The last argument names each test after its row; by default GoogleTest would number them.
INSTANTIATE_TEST_SUITE_P(DevServer, StageEntryTest, ::testing::ValuesIn(kEntries),
                         [](const ::testing::TestParamInfo<Entry>& inEntry) { return std::string(inEntry.param.name); });

// The day's entries start again on the next game day, bought ones too.
TEST(DevServerActivityRecords, ANewDayStartsTheEntriesAgain) {
  // A time in the middle of a day, so that an hour later is still the same day and 86400 seconds
  // later is the next.
  constexpr std::int64_t kNoon = 1710072000;
  boost::json::object account{{"ActivityDatas", boost::json::array{}}};
  boost::json::object& record = devserver::ActivityRecord(account, "202", kNoon);
  // Written through the returned reference, so the values land in the account, where the later
  // calls find them.
  record["Count"] = 2;
  record["RetryCount"] = 1;
  EXPECT_EQ(Number(devserver::ActivityRecord(account, "202", kNoon + 3600), "Count"), 2) << "the same day";
  const boost::json::object& next = devserver::ActivityRecord(account, "202", kNoon + 86400);
  EXPECT_EQ(Number(next, "Count"), 0);
  EXPECT_EQ(Number(next, "RetryCount"), 0);
  // The first call added a record to the empty list, and the new day started that record again
  // instead of adding a second.
  EXPECT_EQ(account.at("ActivityDatas").as_array().size(), 1u);
}

void PrintTo(const Case& inCase, std::ostream* outStream) { *outStream << inCase.name; }

class GameEconomyTest : public ::testing::TestWithParam<Case> {};

// The checks are in the case's own function; this test supplies the new account.
TEST_P(GameEconomyTest, Holds) {
  Economy economy;
  GetParam().run(economy);
}

INSTANTIATE_TEST_SUITE_P(DevServer, GameEconomyTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& inCase) { return std::string(inCase.param.name); });

}  // namespace

namespace {

// A Tag row gives Min..Max of the items whose drop tags answer its
// expression, Count units each, among the items the account's switches let
// through.
TEST(DevServerDrops, ATagRowPicksItemsByTheirDropTags) {
  // One row of item columns with the tags expected from them. The comparator is part of the set's
  // type, so it has to match that of the set ItemDropTags returns.
  struct Tags {
    const char* dropTag;
    std::int64_t type;
    std::int64_t color;
    const char* role;
    std::int64_t part;
    std::set<std::string, std::less<>> tags;
  };
  // The drop tag is split at its dashes, the type becomes "T2" and the part "EP6", while colour
  // and role give names such as "Gold" and "L". In the second row colour 7 and role "3" add no
  // tag, and the empty drop tag stays as an empty one.
  const Tags kTags[] = {
      {"boss-rare", 2, 4, "5", 6, {"boss", "rare", "Gold", "L", "T2", "EP6"}},
      {"", 17, 7, "3", 0, {"", "T17", "EP0"}},
      {"pet", 4, 2, "6", 11, {"pet", "Blue", "M", "T4", "EP11"}},
  };
  for (const Tags& c : kTags)
    EXPECT_EQ(devserver::ItemDropTags(c.dropTag, c.type, c.color, c.role, c.part), c.tags) << c.dropTag;

  using Kind = devserver::EconomyContent::DropRow::Kind;
  devserver::EconomyContent content;
  // The last value of an item is the switch it waits for, with -1 for none. Only "late-blade"
  // needs one, number 3.
  content.items = {{"blade", {"T2", "Blue"}, -1}, {"late-blade", {"T2", "Blue"}, 3}, {"rune", {"T10", "Blue"}, -1},
                   {"red-blade", {"T2", "Red"}, -1}};
  devserver::EconomyContent::DropRow tag;
  tag.kind = Kind::Tag;
  // An item matches when it has all tags of at least one alternative: T2 and Blue together, or T10
  // alone. "red-blade" has T2 but not Blue, so it must not appear.
  tag.alternatives = {{"T2", "Blue"}, {"T10"}};
  tag.count = 5;
  // With both limits at 2 the row picks exactly two items, of 5 units each, so the totals below
  // are fixed even though the choice is random.
  tag.least = tag.most = 2;
  // A second row in the same drop that names "late-blade" directly, to show that the switch holds
  // for named items as well as for matched ones.
  devserver::EconomyContent::DropRow gated;
  gated.reference = "late-blade";
  gated.least = gated.most = 1;
  content.drops["D"] = {tag, gated};
  // The fixed seed makes the rolls the same in each run.
  std::mt19937_64 random(11);
  auto rolled = [&](std::string_view inBits) {
    std::map<std::string, std::int64_t> units;
    // Adds up by item, because "late-blade" can come from both rows of the drop.
    for (const devserver::DroppedItem& item : devserver::RollDrop(content, "D", random, inBits)) units[item.itemID] += item.count;
    return units;
  };
  // Without the switch two matches remain and two are picked, so the result is certain in spite of
  // the random source.
  EXPECT_EQ(rolled(""), (std::map<std::string, std::int64_t>{{"blade", 5}, {"rune", 5}}))
      << "the switched-off item is neither matched nor given";
  // 0b1000 has bit 3 set, the switch "late-blade" waits for.
  const std::string switch3 = devserver::Base64({0b1000});
  std::map<std::string, int> seen;
  for (int roll = 0; roll < 60; ++roll) {
    const auto units = rolled(switch3);
    std::int64_t tagged = 0;
    for (const auto& [item, count] : units) {
      EXPECT_NE(item, "red-blade");
      if (item != "late-blade") tagged += count;
      ++seen[item];
    }
    // The item has 1 unit from its own row, or 6 when the tag row picks it too; both leave 1 when
    // divided by 5.
    EXPECT_EQ(units.at("late-blade") % 5, 1) << "its Item row's one unit, and five when picked";
    // For blade and late-blade, tagged is 5 and the 6 units give 6 / 5 * 5 = 5, together 10. For
    // blade and rune, tagged is 10 and the single late-blade unit gives 0.
    EXPECT_EQ(tagged + units.at("late-blade") / 5 * 5, 10) << "two of the three matches, five each";
  }
  // Two of three matches are picked per roll, so an even choice would show each in about 40 of the
  // 60 rolls. More than 10 is a loose bound that still catches an item that is hardly ever picked.
  EXPECT_GT(seen["blade"], 10);
  EXPECT_GT(seen["rune"], 10);
}

}  // namespace

namespace {

// A dispatch's chance comes from the pets sent: each pet's rate at its love
// level, each of the quest's conditions they meet once, and the pets come
// back perfect by that chance, fonder by the quest's ordinary or big love.
TEST(DevServerDispatch, TheChanceFollowsThePetsAndTheQuestsConditions) {
  struct Pet {
    const char* petID;
    int petClass;
    int feel;
  };
  struct Case {
    const char* name;
    const char* quest;
    std::vector<Pet> pets;
    double rate;  // below 0: refused
  };
  // The first three rows build on each other: pet "12" has 0.36 at love level 3, meeting the
  // named-pet condition adds 0.30, and its ability at class 2 adds another 0.20, which makes 0.86.
  const Case kDispatches[] = {
      {"one pet, no conditions", "PQ_EVENT", {{"12", 1, 3}}, 0.36},
      {"the named pet meets its condition", "PQ_1", {{"12", 1, 3}}, 0.66},
      {"its own ability once its class opens it", "PQ_1", {{"12", 2, 3}}, 0.86},
      {"love levels added up", "PQ_2", {{"12", 0, 2}, {"13", 2, 3}}, 1.0},
      {"a shared ability counts once, the chance at most certain", "PQ_2", {{"13", 2, 10}, {"13", 2, 10}}, 1.0},
      {"a pet without dispatch ability", "PQ_EVENT", {{"99", 3, 5}}, 0.0},
      {"fewer pets than the quest needs", "PQ_2", {{"13", 2, 10}}, -1},
  };
  for (const Case& c : kDispatches) {
    SCOPED_TRACE(c.name);
    boost::json::object account{{"Info", {{"_id", std::string("d-") + c.name}, {"Level", 5}, {"FreeGold", 100}}}};
    boost::json::array items;
    boost::json::array sent;
    // The same ids go into the account's items and into the request, so the server can find each
    // pet that is sent.
    for (std::size_t n = 0; n < c.pets.size(); ++n) {
      const std::string uid = "pet" + std::to_string(n);
      items.push_back({{"_id", uid},
                       {"_StaticID", "6012"},
                       {"PetData", {{"PetID", c.pets[n].petID}, {"Class", c.pets[n].petClass}, {"FeelLevel", c.pets[n].feel}}}});
      sent.push_back(boost::json::string(uid));
    }
    account["Items"] = std::move(items);
    const devserver::Reply reply =
        devserver::PetRoute("PetQuestHandler.DispatchQuest", {{"QuestID", c.quest}, {"DispatchPetUID", sent}}, account);
    // A refused dispatch is plain text and not JSON, so the row ends here before anything is
    // parsed.
    if (c.rate < 0) {
      EXPECT_EQ(reply.body.rfind("DispatchError_PetNotEnough", 0), 0u) << reply.body;
      continue;
    }
    // Starts at -1 so that a quest missing from the answer fails the check, even in the row that
    // expects a rate of 0.
    double rate = -1;
    const boost::json::object answer = Economy::Object(reply);
    for (const boost::json::value& quest : answer.at("PetQuest").at("QuestList").as_array())
      if (Text(quest.as_object(), "QuestID") == c.quest)
        rate = quest.at("PetDispatchData").at("SuccessRate").to_number<double>();
    EXPECT_NEAR(rate, c.rate, 1e-9);
    // Rates in between are decided by chance, so there is no fixed outcome to compare for them.
    if (c.rate != 0 && c.rate != 1) continue;
    // Certain and hopeless chances decide the return.
    const boost::json::object back =
        Economy::Object(devserver::PetRoute("PetQuestHandler.ComplateQuest_Fast", {{"QuestID", c.quest}}, account));
    EXPECT_EQ(back.at("IsPerfect").as_bool(), c.rate == 1);
    // A perfect return gives 15 love on "PQ_2" and 10 on the other quests used here; a return that
    // is not perfect gives 5. The pets were built without a Feeling value, so the number read back
    // is just this gain.
    const std::int64_t love = c.rate == 1 ? (std::string_view(c.quest) == "PQ_2" ? 15 : 10) : 5;
    ASSERT_EQ(back.at("PetItems").as_array().size(), c.pets.size());
    for (const boost::json::value& pet : back.at("PetItems").as_array())
      EXPECT_EQ(Number(pet.at("PetData").as_object(), "Feeling"), love);
  }

  // An even chance comes back both ways over many dispatches.
  std::set<bool> outcomes;
  // Stops as soon as both outcomes have been seen. If the dispatches are independent, 40 of them
  // all fail with a chance of 0.64 to the 40th power, about 2 in 100 million.
  for (int n = 0; n < 40 && outcomes.size() < 2; ++n) {
    // Each round uses a new account with its own id, so no round starts from what the previous one
    // left behind.
    boost::json::object account{
        {"Info", {{"_id", "even-" + std::to_string(n)}, {"Level", 1}, {"FreeGold", 100}}},
        {"Items", boost::json::array{{{"_id", "p"}, {"_StaticID", "6012"}, {"PetData", {{"PetID", "12"}, {"FeelLevel", 3}}}}}}};
    devserver::PetRoute("PetQuestHandler.DispatchQuest", {{"QuestID", "PQ_EVENT"}, {"DispatchPetUID", boost::json::array{"p"}}}, account);
    outcomes.insert(
        Economy::Object(devserver::PetRoute("PetQuestHandler.ComplateQuest_Fast", {{"QuestID", "PQ_EVENT"}}, account))
            .at("IsPerfect")
            .as_bool());
  }
  EXPECT_EQ(outcomes.size(), 2u) << "a 36 % chance over 40 dispatches";
}

}  // namespace

namespace {

// The dispatch rates the server writes out follow the shipped rate rows:
// one pet of each ability row at every love level, on the quest without
// conditions.
TEST(DevServerDispatch, ThePetsRatesAreTheShippedRateRows) {
  const std::filesystem::path tables = engine::testing::ShippedContentFolder() / "StaticData";
  // Maps a rate row's ID to its love levels and each level to its rate.
  std::map<std::string, std::map<std::int64_t, double>> rates;
  // The rates are parsed with std::stod, which throws on text that is not a number, so a broken
  // row fails the test.
  for (auto& row : devserver::ReadContentTable(tables / "PetQuestRateRefrence.txt"))
    rates[row["ID"]][devserver::ToNumber(row["Level"])] = std::stod(row["ComplateRate"]);
  // Counts the comparisons made. Without it, empty tables or a quest missing from the answers
  // would let the test pass with nothing compared.
  int checked = 0;
  // An ability naming an unknown rate ID gets an empty map here, so its inner loop does not run,
  // and the total at the end comes out too low.
  for (auto& ability : devserver::ReadContentTable(tables / "PetQuestAbility.txt"))
    for (const auto& [level, rate] : rates[ability["ComplateRateRefrence"]]) {
      boost::json::object account{
          {"Info", {{"_id", "r"}, {"Level", 1}}},
          {"Items", boost::json::array{{{"_id", "p"}, {"PetData", {{"PetID", ability["PetID"]}, {"FeelLevel", level}}}}}}};
      const boost::json::object answer = Economy::Object(devserver::PetRoute(
          "PetQuestHandler.DispatchQuest", {{"QuestID", "PQ_EVENT"}, {"DispatchPetUID", boost::json::array{"p"}}}, account));
      for (const boost::json::value& quest : answer.at("PetQuest").at("QuestList").as_array())
        if (Text(quest.as_object(), "QuestID") == "PQ_EVENT") {
          // A table rate above 1 is expected as 1, the highest chance a dispatch can have.
          EXPECT_NEAR(quest.at("PetDispatchData").at("SuccessRate").to_number<double>(), std::min(1.0, rate), 1e-9)
              << "pet " << ability["PetID"] << " at love level " << level;
          ++checked;
        }
    }
  EXPECT_EQ(checked, 60) << "three pets, twenty levels each";
}

}  // namespace
