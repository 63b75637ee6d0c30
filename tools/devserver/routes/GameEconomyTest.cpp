// The economy of the dev server as the main job runs it, on the shipped
// content: each case signs in a new account and drives the routes the
// client would send, reading the server's own answers.

#include "rules/AccountJson.h"
#include "world/AnswerMemory.h"
#include "rules/Authority.h"
#include "routes/AddGoldRoutes.h"
#include "rules/Economy.h"
#include "routes/EventRoutes.h"
#include "world/GameClock.h"
#include "routes/EconomyFixture.h"
#include "routes/GameRoutes.h"
#include "routes/PetRoutes.h"
#include "engine/testing/ShippedContent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <string>

namespace {

using devserver::Number;
using devserver::Text;
using devserver_testing::Economy;
using devserver_testing::PlayedClear;
using devserver_testing::Units;

// One scenario of the economy. The name becomes part of the gtest name, so it must be unique and
// hold letters, digits or underscores only.
struct Case {
  const char* name;
  std::function<void(Economy&)> run;
};

// Each row gets an Economy of its own from GameEconomyTest, so no row depends on another. An
// ASSERT inside a row leaves just that lambda.
const Case kCases[] = {
    {"AClearPaysTheStageRowsDropsAndExperience",
     [](Economy& e) {
       // Item 12 is the account's experience: its 150 units cross the 120 that level 2 needs and
       // leave 30.
       const boost::json::object tutorial = Economy::Object(e.Clear("1"));
       EXPECT_EQ(Units(tutorial, "FirstPassItemList", "1"), 500) << "the first-pass drop";
       EXPECT_EQ(Units(tutorial, "FirstPassItemList", "3001"), 3);
       EXPECT_EQ(Units(tutorial, "FirstPassItemList", "12"), 150);
       const boost::json::object& after = tutorial.at("AccountInfo").as_object();
       EXPECT_EQ(Number(after, "Level"), 2) << "120 of the 150 make level 2";
       EXPECT_EQ(Number(after, "Exp"), 30);
       // A new account holds 60 energy, as the next case shows by paying 10 and keeping 50. Entry
       // to stage 1 is free, so 70 means a gift of 10.
       EXPECT_EQ(Number(after, "Energy"), 70) << "level 2's energy gift, free entry";

       // Without a second argument the clear earns one star; "111" below earns all three.
       const boost::json::object first = Economy::Object(e.Clear("101"));
       EXPECT_EQ(Units(first, "ItemList", "12"), 10) << "the one-star drop";
       EXPECT_EQ(Units(first, "ItemList", "1"), 0) << "no two-star drop for one star";
       EXPECT_EQ(Units(first, "FirstPassItemList", "1"), 300);
       ASSERT_EQ(first.at("RoleDataList").as_array().size(), 1u);
       EXPECT_EQ(Number(first.at("RoleDataList").as_array()[0].as_object(), "Exp"), 20) << "the row's hero experience";
       // The 30 left after level 2 plus this clear's 10 units of item 12.
       EXPECT_EQ(Number(first.at("AccountInfo").as_object(), "Exp"), 40);

       const boost::json::object again = Economy::Object(e.Clear("101", "111"));
       // The list is absent from the answer, not present and empty.
       EXPECT_FALSE(again.contains("FirstPassItemList")) << "the first pass pays once";
       EXPECT_EQ(Units(again, "ItemList", "1"), 100) << "the two-star drop";
       EXPECT_EQ(Units(again, "ThreeStarItemList", "8001"), 1) << "the three-star drop";
       // The hero's 20 from the first clear plus 20 again: the row's hero experience is paid on a
       // repeat too.
       EXPECT_EQ(Number(again.at("RoleDataList").as_array()[0].as_object(), "Exp"), 40);
     }},
    {"EnergyIsChargedAtEachEntryByItsNumberAndRefilledOnItsTimer",
     [](Economy& e) {
       // Stage 101's cost row: 10, 15, then 20 for every later entry.
       EXPECT_EQ(Number(Economy::Object(e.Clear("101")).at("AccountInfo").as_object(), "Energy"), 50);
       // From 60 the entries take 10, 15 and 20, leaving 50, 35 and 15, so a fourth at 20 cannot
       // be paid. Each clear gives 10 experience, far from level 2, so no gift of energy disturbs
       // the sums.
       EXPECT_EQ(Number(Economy::Object(e.Clear("101")).at("AccountInfo").as_object(), "Energy"), 35);
       EXPECT_EQ(Number(Economy::Object(e.Clear("101")).at("AccountInfo").as_object(), "Energy"), 15);
       EXPECT_EQ(Economy::Refusal(e.Clear("101")), "Energy not enough");
       EXPECT_EQ(Number(e.Info(), "Energy"), 15) << "a refused entry takes nothing";

       // The timer is tested by calling the rules with chosen times, since the routes run on the
       // server's own clock.
       const devserver::EconomyContent content =
           devserver::ReadEconomyContent(engine::testing::ShippedContentFolder());
       // At 1650 the timer has run 650 seconds, two periods of 300 and 50 over: 58 + 2 reaches
       // level 1's cap of 60. The clock then moves to 1650, not 1600, because a full account saves
       // up no part of a period.
       boost::json::object info{{"Level", 1}, {"Energy", 58}, {"DevEnergyTime", 1000}};
       devserver::RefillEnergy(content, info, 1000 + 650);
       EXPECT_EQ(Number(info, "Energy"), 60) << "two whole periods of five minutes";
       EXPECT_EQ(Number(info, "DevEnergyTime"), 1650) << "at the cap the clock waits";
       // Paying from a full store restarts the timer at 2000. With the old 1650 still in place,
       // the refill at 2299 would find 649 seconds and give two units; instead it is one second
       // short of the first.
       EXPECT_TRUE(devserver::ChargeEnergy(content, info, 6, 2000));
       devserver::RefillEnergy(content, info, 2000 + 299);
       EXPECT_EQ(Number(info, "Energy"), 54);
       // 900 seconds are three whole periods: 54 + 3 = 57, and the clock moves on by exactly those
       // 900.
       devserver::RefillEnergy(content, info, 2000 + 900);
       EXPECT_EQ(Number(info, "Energy"), 57);
       EXPECT_EQ(Number(info, "DevEnergyTime"), 2900);
     }},
    {"AStagesDailyEntriesAreKept",
     [](Economy& e) {
       // Stage 104 takes three entries a day.
       e.OpenStage104();
       for (int entry = 1; entry <= 3; ++entry) EXPECT_EQ(Economy::Refusal(e.Clear("104")), "") << entry;
       // Read after the third entry, so the comparison below covers the refused fourth alone.
       const std::int64_t energy = Number(e.Info(), "Energy");
       // rfind with position 0 tests for a prefix; the underscore ends the id, so a longer id
       // would not pass.
       EXPECT_EQ(e.Clear("104").body.rfind("Times not enough_", 0), 0u);
       EXPECT_EQ(Number(e.Info(), "Energy"), energy) << "nothing paid for a refused entry";
     }},
    {"TheStarUnlockCostsItsPointsAndChecksLevelAndNodes",
     [](Economy& e) {
       EXPECT_EQ(Economy::Refusal(e.Call("StarHandler.StarUpgrade", {{"StraID", "2"}, {"RoleID", "3"}})),
                 "StarUpgradeError")
           << "node 2 needs level 2";
       // Stage 1's experience lifts the account to level 2, which is what the same request for
       // node 2 lacked above.
       e.Clear("1");
       EXPECT_EQ(Economy::Refusal(e.Call("StarHandler.StarUpgrade", {{"StraID", "3"}, {"RoleID", "3"}})),
                 "StarUpgradeError")
           << "node 3 follows node 2, still shut";
       const boost::json::object opened = Economy::Object(e.Call("StarHandler.StarUpgrade", {{"StraID", "2"}, {"RoleID", "3"}}));
       EXPECT_EQ(Number(opened, "NowDKP"), 15) << "30 points less its 15";

       const devserver::EconomyContent content =
           devserver::ReadEconomyContent(engine::testing::ShippedContentFolder());
       // The map holds one bit per node, node n at bit n: 0b110 has nodes 1 and 2 open. This
       // account is built by hand, because level 3 and these exact points would take many clears
       // to reach.
       boost::json::object account{{"Info", {{"Level", 3}}},
                                   {"StarInfo", {{"DKP", 15}, {"RoleStarMap", {{"3", devserver::Base64({0b110})}}}}}};
       EXPECT_FALSE(devserver::UpgradeStar(content, account, "3", "3").error.empty()) << "15 points of 20";
       // 25 points cover node 3's price of 20 and leave 5.
       account["StarInfo"].as_object()["DKP"] = 25;
       EXPECT_FALSE(devserver::UpgradeStar(content, account, "3", "4").error.empty()) << "the closing node is not sold";
       const devserver::StarUpgradeResult done = devserver::UpgradeStar(content, account, "3", "3");
       EXPECT_EQ(done.error, "");
       EXPECT_EQ(done.points, 5);
       // Buying node 3 sets bit 3, giving 0b1110, and node 4 comes with it at bit 4, giving
       // 0b11110, without a price of its own.
       EXPECT_EQ(devserver::DecodeBase64(Text(account["StarInfo"].as_object()["RoleStarMap"].as_object(), "3")),
                 (std::vector<std::uint8_t>{0b11110}))
           << "the page's closing node opened with its last node";
     }},
    {"ANewAccountFoundsAGuildWithWhatItsClearsPaid",
     [](Economy& e) {
       EXPECT_EQ(Economy::Refusal(e.Call("GuildHandler.Create", {{"GuildName", "Early"}})), "GuildError")
           << "100 diamonds of 500";
       // The same request fails first and passes later; the clears in between pay the diamonds
       // that were short.
       e.OpenStage104();
       EXPECT_EQ(Economy::Refusal(e.Clear("104")), "");
       EXPECT_EQ(Economy::Refusal(e.Call("GuildHandler.Create", {{"GuildName", "Lanterns"}})), "");
       EXPECT_FALSE(Text(e.Info(), "Guild").empty());
     }},
    {"AFirstTopUpPaysItsGiftOnceAndCountsForTheTargets",
     [](Economy& e) {
       // The gift is claimed before any top-up, to show that it waits for one.
       EXPECT_EQ(Economy::Refusal(e.Call("FirstAddGoldHandler.ReceieveFirstAddGoldReward")), "Error");
       EXPECT_EQ(Number(Economy::Object(e.Call("AddGoldReward_C_Handler.QueryRecord")), "AccumulateAddGold"), 0);
       EXPECT_EQ(Economy::Refusal(e.Call("AddGoldHandler.SamplePurchase", {{"Gold", 0}})), "Error");
       EXPECT_EQ(Number(Economy::Object(e.Call("AddGoldHandler.SamplePurchase", {{"Gold", 60}})), "RealGold"), 60);
       EXPECT_EQ(Economy::Object(e.Call("FirstAddGoldHandler.QueryFirstAddGoldRecord")).at("Complated"), true);
       EXPECT_EQ(Economy::Refusal(e.Call("FirstAddGoldHandler.ReceieveFirstAddGoldReward")), "");
       // The body's prefix is compared here, which tells this refusal from the plain "Error" given
       // before the top-up.
       EXPECT_EQ(e.Call("FirstAddGoldHandler.ReceieveFirstAddGoldReward").body.rfind("Error_Rewarded", 0), 0u);
       // 60 diamonds are below the first target of 600; the next purchase makes 660.
       EXPECT_EQ(e.Call("AddGoldReward_C_Handler.ReceiveReward").body.rfind("Error_TargetGold", 0), 0u);
       e.Call("AddGoldHandler.SamplePurchase", {{"Gold", 600}});
       EXPECT_EQ(Number(Economy::Object(e.Call("AddGoldReward_C_Handler.QueryRecord")), "AccumulateAddGold"), 660);
       EXPECT_EQ(Economy::Refusal(e.Call("AddGoldReward_C_Handler.ReceiveReward")), "") << "600 reached";
     }},
    {"TheShopsDiamondProductIsATopUp",
     [](Economy& e) {
       EXPECT_EQ(Economy::Refusal(e.Call("FirstAddGoldHandler.ReceieveFirstAddGoldReward")), "Error");
       // Free and paid diamonds are added up, because NowGold in the answer is their sum.
       const std::int64_t gold = Number(e.Info(), "FreeGold") + Number(e.Info(), "RealGold");
       const boost::json::object bought = Economy::Object(e.Call("NewStoreHandler.BuyItem", {{"StoreID", "Shop3_Gold"}}));
       EXPECT_EQ(Units(bought, "Items", "50"), 60);
       EXPECT_EQ(Number(bought, "NowGold"), gold + 60);
       // The new account had no paid diamonds, so all 60 are the product's. Only a purchase booked
       // as paid may open the first top-up's gift and count for the targets below.
       EXPECT_EQ(Number(e.Info(), "RealGold"), 60) << "paid diamonds";
       EXPECT_EQ(Number(Economy::Object(e.Call("AddGoldReward_C_Handler.QueryRecord")), "AccumulateAddGold"), 60);
       EXPECT_EQ(Economy::Object(e.Call("FirstAddGoldHandler.QueryFirstAddGoldRecord")).at("Complated"), true);
       EXPECT_EQ(Economy::Refusal(e.Call("FirstAddGoldHandler.ReceieveFirstAddGoldReward")), "");
     }},
    {"ALuckyCatPlayCountsAsSpentWhateverItWinsBack",
     [](Economy& e) {
       EXPECT_EQ(Number(Economy::Object(e.Call("CostGoldRewardHandler.QueryRecord")), "AccumulateCostGold"), 0);
       const boost::json::object play = Economy::Object(e.Call("LuckyCatHandler.Play"));
       EXPECT_EQ(Number(play, "CostGold"), 50);
       // The play may win back most of its price, yet the record below must say 50 and not the
       // difference, such as 50 - 40 = 10.
       EXPECT_GE(Number(play, "GetGold"), 40);
       EXPECT_EQ(Number(Economy::Object(e.Call("CostGoldRewardHandler.QueryRecord")), "AccumulateCostGold"), 50);
     }},
    {"AnEventsWindowIsFixedAtItsFirstQuery",
     [](Economy&) {
       // The routes are called directly here, since the test needs two queries two days apart.
       constexpr std::int64_t kNoon = 1710072000;
       boost::json::object account{{"Info", {{"_id", "w1"}, {"FreeGold", 0}, {"RealGold", 0}}}};
       // Table queries pay nothing, so an empty entry is enough.
       const devserver::EventGrant grant = [](boost::json::object&, const std::string&, std::int64_t) {
         return boost::json::object{};
       };
       // Both queries get the same account, where the first one leaves the window. A window worked
       // out afresh from the time would move by two days and fail.
       for (const char* route : {"AddGoldReward_A_Handler.QueryTable", "CostGoldRewardHandler.QueryTable"}) {
         const auto first = Economy::Object(devserver::AddGoldRoute(route, {}, account, kNoon, grant));
         const auto later = Economy::Object(devserver::AddGoldRoute(route, {}, account, kNoon + 2 * 86400, grant));
         EXPECT_EQ(first.at("StartTime"), later.at("StartTime")) << route;
         EXPECT_EQ(first.at("EndTime"), later.at("EndTime")) << route;
       }
       // Reads the StartTime of a route's table at a given time. The online rewards answer with a
       // TableList, from which the first table is taken; the other two routes answer with the
       // table itself.
       auto start = [&](const char* inRoute, std::int64_t inNow) {
         boost::json::object table = Economy::Object(devserver::EventRoute(inRoute, {}, account, false, inNow, grant));
         if (const boost::json::value* list = table.if_contains("TableList")) table = list->at(0).as_object();
         return Text(table, "StartTime");
       };
       for (const char* route : {"LuckyCatHandler.QueryTable", "LittleMaryHandler.QueryTable", "OnlineRewardHandler.QueryTables"}) {
         const std::string first = start(route, kNoon);
         // Without this check, two empty texts would count as an unchanged window.
         EXPECT_FALSE(first.empty()) << route;
         EXPECT_EQ(first, start(route, kNoon + 2 * 86400)) << route;
       }
     }},
    {"ClaimsTheAccountHasNoRightToAreRefused",
     [](Economy& e) {
       // A new account has never been away, so it has no claim to the Return table, while its
       // NewAccount table pays.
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
       // Read before the request, whose handling reads the clock again. The second may turn over
       // in between, so two finish times are accepted below.
       const std::int64_t before = devserver::GameNow();
       const boost::json::object sent = Economy::Object(
           e.Call("PetQuestHandler.DispatchQuest", {{"QuestID", "PQ_EVENT"}, {"DispatchPetUID", boost::json::array{pet.c_str()}}}));
       // Stays empty if the quest is not in the answer, and then neither time matches.
       std::string finish;
       for (const boost::json::value& quest : sent.at("PetQuest").at("QuestList").as_array())
         if (Text(quest.as_object(), "QuestID") == "PQ_EVENT")
           finish = Text(quest.as_object().at("PetDispatchData").as_object(), "FinishTime");
       // Half of 45 minutes is 22.5, and the half minute is dropped: 22 * 60 = 1320 seconds.
       EXPECT_TRUE(finish == devserver::DateText(before + 22 * 60) || finish == devserver::DateText(before + 22 * 60 + 1))
           << "45 minutes halved: " << finish;
     }},
};

// A stage clear of an activity stage is the activity's entry: each row
// names a stage, what the account has done before and the refusal
// expected (empty: accepted).
struct Entry {
  // Used in the gtest name, so it must be unique and free of spaces and punctuation.
  const char* name;
  const char* stage;
  // Brings a fresh account to the state under test; its cost is outside the comparison, which
  // starts after it.
  std::function<void(Economy&)> before;
  const char* refusal;
};

// Today's trial of the two and the other one: 201 opens on Mondays,
// Wednesdays and Fridays, 204 on the other days.
bool TrialOneOpensToday() {
  // Day 0 of the count, 1 January 1970, was a Thursday, so adding 4 makes Sunday 0. Day 19792, for
  // example, gives 19796 % 7 = 0, and 10 March 2024 was a Sunday.
  const int weekday = static_cast<int>((devserver::DayOf(devserver::GameNow()) + 4) % 7);
  return weekday == 1 || weekday == 3 || weekday == 5;
}
// Stage 2301 belongs to trial 201 and 2311 to trial 204. The choice is made while kEntries is
// being initialised at start-up, so it holds for the whole run.
const char* TodaysTrial() { return TrialOneOpensToday() ? "2301" : "2311"; }
const char* ShutTrial() { return TrialOneOpensToday() ? "2311" : "2301"; }

// Stage 102 needs two things, and the first three rows take them apart. Clearing 101 alone leaves
// the account at level 1, clearing 1 alone gives level 2 without the stage before it, and both
// together open it.
const Entry kEntries[] = {
    {"AChapterStageBelowItsLevel", "102", [](Economy& e) { e.Clear("101"); }, "Stage no open"},
    {"AChapterStageAtItsLevel", "102", [](Economy& e) { for (const char* stage : {"1", "101"}) e.Clear(stage); }, ""},
    {"AChapterStageNoClearHasOpened", "102", [](Economy& e) { e.Clear("1"); }, "Stage no open"},
    {"AChapterStageAfterTheStoryBeforeIt", "104", [](Economy& e) { e.OpenStage104(); }, ""},
    {"AChapterStageWhoseStoryIsNotDone", "104",
     [](Economy& e) { for (const char* stage : {"1", "101", "102"}) e.Clear(stage); }, "Stage no open"},
    {"AHolidayStageBelowItsLevel", "2202", [](Economy&) {}, "Stage no open"},
    {"AHolidayStageWithEntriesLeft", "2201", [](Economy& e) { e.Clear("2201"); }, ""},
    {"AHolidayStageAfterTheDaysEntries", "2201",
     [](Economy& e) {
       // The stage takes two entries a day. Checking each one here makes sure that the refusal
       // comes at the third, not earlier.
       for (int n = 0; n < 2; ++n) EXPECT_EQ(Economy::Refusal(e.Clear("2201")), "");
     },
     "Times not enough"},
    {"AHolidayStageWithABoughtEntry", "2201",
     [](Economy& e) {
       for (int n = 0; n < 2; ++n) e.Clear("2201");
       // The activity's id is 202 while its stage is 2201. The bought entry lets in the third
       // clear, which the row above sees refused.
       EXPECT_EQ(Economy::Refusal(e.Call("ActivityHandler.AddAcivityCount", {{"Activity", "202"}})), "");
     },
     ""},
    // The holiday's table count is 1; the login lengthens it to 3, which
    // the server keeps too.
    {"ALengthenedEventStageBeyondItsTableCount", "5011", [](Economy& e) { e.Clear("5011"); }, ""},
    {"ALengthenedEventStageAfterItsLengthenedEntries", "5011",
     [](Economy& e) {
       // With three entries used, the row's own clear is the fourth and the first to be refused.
       for (int n = 0; n < 3; ++n) EXPECT_EQ(Economy::Refusal(e.Clear("5011")), "");
     },
     "Times not enough"},
    {"ATrialBeforeItsRequiredStage", TodaysTrial(), [](Economy&) {}, "Stage no open"},
    {"ATrialAfterItsRequiredStage", TodaysTrial(), [](Economy& e) { e.Clear("101"); }, ""},
    {"ATrialOnADayItIsShut", ShutTrial(), [](Economy& e) { e.Clear("101"); }, "Stage no open"},
    {"AnOnlineStageBelowItsLevel", "3001", [](Economy&) {}, "Stage no open"},
    // The room server reports a co-op win; a player's own report is refused.
    {"ACoopStageTheRoomDidNotReport", "3002", [](Economy&) {}, "Data error"},
    {"ATowerFloorBelowItsLevel", "4001", [](Economy&) {}, "Stage no open"},
    {"AnEventTowerFloorAnyNumberOfTimes", "4101",
     [](Economy& e) {
       // Four clears here and the row's own make five, past every daily count tried above.
       for (int n = 0; n < 4; ++n) EXPECT_EQ(Economy::Refusal(e.Clear("4101")), "");
     },
     ""},
};

// gtest finds this by argument-dependent lookup, so it must stay in Entry's namespace. Without it
// a failure would print the struct's raw bytes.
void PrintTo(const Entry& inEntry, std::ostream* outStream) { *outStream << inEntry.name; }

class StageEntryTest : public ::testing::TestWithParam<Entry> {};

TEST_P(StageEntryTest, IsRefusedOrLetIn) {
  Economy economy;
  GetParam().before(economy);
  // Taken after the preparation, so what that cost or earned is not held against the entry itself.
  const boost::json::object info = economy.Info();
  const devserver::Reply reply = economy.Clear(GetParam().stage);
  EXPECT_EQ(Economy::Refusal(reply), GetParam().refusal) << reply.body;
  // An accepted clear does change energy and experience, so the comparison is for the refused
  // rows.
  if (*GetParam().refusal != '\0') {
    const boost::json::object after = economy.Info();
    EXPECT_EQ(Number(after, "Energy"), Number(info, "Energy")) << "a refused entry takes nothing";
    EXPECT_EQ(Number(after, "Exp"), Number(info, "Exp"));
  }
}

// The generator replaces gtest's running numbers with the row's name, so a single case can be
// picked with a filter.
INSTANTIATE_TEST_SUITE_P(DevServer, StageEntryTest, ::testing::ValuesIn(kEntries),
                         [](const ::testing::TestParamInfo<Entry>& inEntry) { return std::string(inEntry.param.name); });

// The day's entries start again on the next game day, bought ones too.
TEST(DevServerActivityRecords, ANewDayStartsTheEntriesAgain) {
  constexpr std::int64_t kNoon = 1710072000;
  boost::json::object account{{"ActivityDatas", boost::json::array{}}};
  // The account starts without a record for 202, so this call makes one. It returns a reference
  // into the account, and the two writes below change the account itself; a copy here would lose
  // them.
  boost::json::object& record = devserver::ActivityRecord(account, "202", kNoon);
  record["Count"] = 2;
  record["RetryCount"] = 1;
  // Noon plus an hour stays within the game day, so the record comes back with its counts.
  EXPECT_EQ(Number(devserver::ActivityRecord(account, "202", kNoon + 3600), "Count"), 2) << "the same day";
  const boost::json::object& next = devserver::ActivityRecord(account, "202", kNoon + 86400);
  EXPECT_EQ(Number(next, "Count"), 0);
  EXPECT_EQ(Number(next, "RetryCount"), 0);
  // The new day clears the one record in place. A second record for the same activity would make
  // this 2.
  EXPECT_EQ(account.at("ActivityDatas").as_array().size(), 1u);
}

void PrintTo(const Case& inCase, std::ostream* outStream) { *outStream << inCase.name; }

class GameEconomyTest : public ::testing::TestWithParam<Case> {};

// The body is the same for all the rows: a new Economy, then the row's own checks.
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
  // An item's fields and the whole set of tags they should make.
  struct Tags {
    const char* dropTag;
    std::int64_t type;
    std::int64_t color;
    const char* role;
    std::int64_t part;
    // The comparator is part of the set's type, and comparing two sets needs the same type as
    // ItemDropTags returns.
    std::set<std::string, std::less<>> tags;
  };
  // The drop tag is split at its hyphens, type 2 gives "T2" and part 6 gives "EP6". Colour 4 gives
  // "Gold" and role 5 "L", while colour 7 and role 3 add nothing. An empty drop tag stays in the
  // set as an empty tag.
  const Tags kTags[] = {
      {"boss-rare", 2, 4, "5", 6, {"boss", "rare", "Gold", "L", "T2", "EP6"}},
      {"", 17, 7, "3", 0, {"", "T17", "EP0"}},
      {"pet", 4, 2, "6", 11, {"pet", "Blue", "M", "T4", "EP11"}},
  };
  for (const Tags& c : kTags)
    EXPECT_EQ(devserver::ItemDropTags(c.dropTag, c.type, c.color, c.role, c.part), c.tags) << c.dropTag;

  using Kind = devserver::EconomyContent::DropRow::Kind;
  devserver::EconomyContent content;
  // Each item has its tags and the number of the switch that lets it through, -1 for none. Only
  // the late blade depends on a switch, number 3.
  content.items = {{"blade", {"T2", "Blue"}, -1}, {"late-blade", {"T2", "Blue"}, 3}, {"rune", {"T10", "Blue"}, -1},
                   {"red-blade", {"T2", "Red"}, -1}};
  devserver::EconomyContent::DropRow tag;
  tag.kind = Kind::Tag;
  // An item matches if it has all the tags of at least one alternative. The red blade has "T2" but
  // not "Blue" and no "T10", so it must never drop.
  tag.alternatives = {{"T2", "Blue"}, {"T10"}};
  tag.count = 5;
  // Equal bounds fix the number of picks at two, which makes the totals below exact.
  tag.least = tag.most = 2;
  devserver::EconomyContent::DropRow gated;
  // This row names its item directly, so it tests the switch apart from the tags.
  gated.reference = "late-blade";
  gated.least = gated.most = 1;
  content.drops["D"] = {tag, gated};
  // A fixed seed repeats the same rolls on each run.
  std::mt19937_64 random(11);
  // Adds the units up per item, as the tag row and the direct row can both give the late blade in
  // one roll.
  auto rolled = [&](std::string_view inBits) {
    std::map<std::string, std::int64_t> units;
    for (const devserver::DroppedItem& item : devserver::RollDrop(content, "D", random, inBits)) units[item.itemID] += item.count;
    return units;
  };
  // With no switch on, two items match and two are picked, so the result is certain in spite of
  // the random numbers: five units each, and nothing from the gated row.
  EXPECT_EQ(rolled(""), (std::map<std::string, std::int64_t>{{"blade", 5}, {"rune", 5}}))
      << "the switched-off item is neither matched nor given";
  // Switch n is bit n of the text's bytes, so switch 3 is 0b1000.
  const std::string switch3 = devserver::Base64({0b1000});
  std::map<std::string, int> seen;
  for (int roll = 0; roll < 60; ++roll) {
    const auto units = rolled(switch3);
    std::int64_t tagged = 0;
    for (const auto& [item, count] : units) {
      EXPECT_NE(item, "red-blade");
      // The late blade is kept out of this sum because its total mixes both rows' units; it is
      // split up below.
      if (item != "late-blade") tagged += count;
      ++seen[item];
    }
    // The late blade comes to 1 unit from its own row, or 1 + 5 = 6 if the tag row picks it too.
    // Both leave 1 when divided by 5.
    EXPECT_EQ(units.at("late-blade") % 5, 1) << "its Item row's one unit, and five when picked";
    // The whole-number division drops the direct row's unit: 6 / 5 * 5 = 5 and 1 / 5 * 5 = 0. With
    // the other items' units that makes 2 * 5 = 10 on each roll.
    EXPECT_EQ(tagged + units.at("late-blade") / 5 * 5, 10) << "two of the three matches, five each";
  }
  // Two of three matches per roll would put each in about 40 of the 60 rolls if picked evenly; 10
  // is a loose floor that still catches an item hardly ever picked.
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
  // Pet 12 at love level 3 brings 0.36. Meeting PQ_1's condition as the named pet adds 0.30 for
  // 0.66, and the ability that class 2 opens adds 0.20 for 0.86. Sums above 1 are cut to 1.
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
    for (std::size_t n = 0; n < c.pets.size(); ++n) {
      const std::string uid = "pet" + std::to_string(n);
      // All the pets share one _StaticID; PetData's PetID tells which pet it is, and the _id is
      // what the dispatch names.
      items.push_back({{"_id", uid},
                       {"_StaticID", "6012"},
                       {"PetData", {{"PetID", c.pets[n].petID}, {"Class", c.pets[n].petClass}, {"FeelLevel", c.pets[n].feel}}}});
      sent.push_back(boost::json::string(uid));
    }
    account["Items"] = std::move(items);
    const devserver::Reply reply =
        devserver::PetRoute("PetQuestHandler.DispatchQuest", {{"QuestID", c.quest}, {"DispatchPetUID", sent}}, account);
    // A refused row has no quest to read, so it ends here once the refusal is checked.
    if (c.rate < 0) {
      EXPECT_EQ(reply.body.rfind("DispatchError_PetNotEnough", 0), 0u) << reply.body;
      continue;
    }
    // Starts at a value no chance can have, so a quest missing from the answer fails the
    // comparison.
    double rate = -1;
    const boost::json::object answer = Economy::Object(reply);
    for (const boost::json::value& quest : answer.at("PetQuest").at("QuestList").as_array())
      if (Text(quest.as_object(), "QuestID") == c.quest)
        rate = quest.at("PetDispatchData").at("SuccessRate").to_number<double>();
    EXPECT_NEAR(rate, c.rate, 1e-9);
    // A chance in between may end either way, so only 0 and 1 go on. The values compared are the
    // table's own literals, which makes the exact comparison sound.
    if (c.rate != 0 && c.rate != 1) continue;
    // Certain and hopeless chances decide the return.
    const boost::json::object back =
        Economy::Object(devserver::PetRoute("PetQuestHandler.ComplateQuest_Fast", {{"QuestID", c.quest}}, account));
    EXPECT_EQ(back.at("IsPerfect").as_bool(), c.rate == 1);
    // The certain rows are both on PQ_2, whose big love is 15; the hopeless row is on PQ_EVENT and
    // gets the 5 of an imperfect return.
    const std::int64_t love = c.rate == 1 ? (std::string_view(c.quest) == "PQ_2" ? 15 : 10) : 5;
    // Without the size check, an empty list of returned pets would pass the loop below.
    ASSERT_EQ(back.at("PetItems").as_array().size(), c.pets.size());
    for (const boost::json::value& pet : back.at("PetItems").as_array())
      EXPECT_EQ(Number(pet.at("PetData").as_object(), "Feeling"), love);
  }

  // An even chance comes back both ways over many dispatches.
  std::set<bool> outcomes;
  // Stops as soon as both outcomes are seen. If the draws are independent, 40 in a row all failing
  // at 36 % has a chance of 0.64^40, about two in a hundred million.
  for (int n = 0; n < 40 && outcomes.size() < 2; ++n) {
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
  // Rate group, then love level, to the chance the content tables give.
  std::map<std::string, std::map<std::int64_t, double>> rates;
  for (auto& row : devserver::ReadContentTable(tables / "PetQuestRateRefrence.txt"))
    rates[row["ID"]][devserver::ToNumber(row["Level"])] = std::stod(row["ComplateRate"]);
  int checked = 0;
  // Each ability row names its rate group. An unknown name would make operator[] add an empty
  // group and the inner loop would run no checks, which the count at the end brings to light.
  for (auto& ability : devserver::ReadContentTable(tables / "PetQuestAbility.txt"))
    for (const auto& [level, rate] : rates[ability["ComplateRateRefrence"]]) {
      // A fresh account for each level, so the pet is never away on an earlier dispatch.
      boost::json::object account{
          {"Info", {{"_id", "r"}, {"Level", 1}}},
          {"Items", boost::json::array{{{"_id", "p"}, {"PetData", {{"PetID", ability["PetID"]}, {"FeelLevel", level}}}}}}};
      const boost::json::object answer = Economy::Object(devserver::PetRoute(
          "PetQuestHandler.DispatchQuest", {{"QuestID", "PQ_EVENT"}, {"DispatchPetUID", boost::json::array{"p"}}}, account));
      for (const boost::json::value& quest : answer.at("PetQuest").at("QuestList").as_array())
        if (Text(quest.as_object(), "QuestID") == "PQ_EVENT") {
          // The table may go above certainty, so its rate is cut to 1 before it is compared.
          EXPECT_NEAR(quest.at("PetDispatchData").at("SuccessRate").to_number<double>(), std::min(1.0, rate), 1e-9)
              << "pet " << ability["PetID"] << " at love level " << level;
          ++checked;
        }
    }
  // Counting the comparisons keeps the test from passing on empty tables or on answers without the
  // quest.
  EXPECT_EQ(checked, 60) << "three pets, twenty levels each";
}

}  // namespace

namespace {

// Each account remembers its newest answers only.
TEST(DevServerResends, TheRememberedAnswersAreTheNewestFew) {
  boost::json::object account{{"Info", {{"_id", "a1"}}}};
  // Twenty answers are more than the account keeps, so the first ones have to go.
  for (int n = 0; n < 20; ++n)
    devserver::RememberAnswer(account, "request-" + std::to_string(n), devserver::Reply::Text("answer " + std::to_string(n)));
  // The answers sit in the account's server-only part, and their number is held at the limit
  // rather than growing with each request.
  EXPECT_EQ(devserver::ServerOnlyOf(account).at("Answers").as_array().size(), devserver::kRememberedAnswers);
  EXPECT_FALSE(devserver::RememberedAnswer(account, "request-0").has_value()) << "the oldest is forgotten";
  const std::optional<devserver::Reply> newest = devserver::RememberedAnswer(account, "request-19");
  ASSERT_TRUE(newest.has_value());
  EXPECT_EQ(newest->body, "answer 19");
  // An empty fingerprint finds nothing. A request without a body has just that one, so two such
  // requests are not taken for repeats of each other.
  EXPECT_FALSE(devserver::RememberedAnswer(account, "").has_value());

  devserver::ReceivedRequest request;
  EXPECT_EQ(devserver::RequestFingerprint(request), "") << "no body, no fingerprint";
  request.body = R"({"data":{"AID":"a1"},"route":"StageHandler.EndGame"})";
  const std::string print = devserver::RequestFingerprint(request);
  EXPECT_EQ(print.size(), 64u);
  // The body is unchanged here, so the difference comes from the header alone; the next step
  // changes its value to show that the value counts, not just its presence.
  request.headers.emplace_back("idempotency-key", "k1");
  const std::string keyed = devserver::RequestFingerprint(request);
  EXPECT_NE(keyed, print) << "the key tells two sends of one body apart";
  request.headers.back().second = "k2";
  EXPECT_NE(devserver::RequestFingerprint(request), keyed);
  // With the headers gone again, one added space is the sole difference from the first request.
  // The fingerprint follows the body's exact text, not its meaning as JSON.
  request.headers.clear();
  request.body += " ";
  EXPECT_NE(devserver::RequestFingerprint(request), print);
}

}  // namespace

namespace {

// A chapter's star steps on the shipped ladders: chapter 1's normal stages
// pay their steps at 3, 6 and 9 stars, each once, with the row's drops.
TEST(DevServerStageRules, AChapterStarStepNeedsItsStarsAndPaysItsRowOnce) {
  Economy e;
  auto claim = [&e](boost::json::object inData) {
    return e.Call("StageHandler.ClassStarReward", std::move(inData));
  };
  auto step = [](std::int64_t inStep) { return boost::json::object{{"ClassID", "1"}, {"Type", 1}, {"Step", inStep}}; };
  struct Refused {
    const char* name;
    boost::json::object data;
    const char* refusal;
  };
  // Each row changes one thing about the claim. Step 1.5 must not be cut down to 1, which would
  // give "Star not enough" instead.
  const Refused kBeforeStars[] = {
      {"no star yet", step(1), "Star not enough"},
      {"a step past the third", step(4), "Data error"},
      {"a fractional step", {{"ClassID", "1"}, {"Type", 1}, {"Step", 1.5}}, "Data error"},
      {"a chapter without a ladder", {{"ClassID", "9"}, {"Type", 1}, {"Step", 1}}, "StaticData not found"},
  };
  for (const Refused& c : kBeforeStars) EXPECT_EQ(Economy::Refusal(claim(c.data)), c.refusal) << c.name;
  EXPECT_FALSE(e.Login().contains("ClassStarList")) << "a refused claim records nothing";

  // Three stars on 101 meet the first step's need exactly.
  e.Clear("101", "111");
  EXPECT_EQ(Economy::Refusal(e.Story("103")), "Stage no open") << "103 opens with 102's clear";
  // Read after the clear, so the differences below are the claim's own pay.
  const boost::json::object info = e.Info();
  const boost::json::object paid = Economy::Object(claim(step(1)));
  EXPECT_EQ(Units(paid, "Items", "1"), 200) << "ladder 9501's coins";
  EXPECT_EQ(Units(paid, "Items", "50"), 10);
  EXPECT_EQ(Units(paid, "Items", "3001"), 2);
  // Item 1 is paid into Money and item 50 into FreeGold, so the answer's units must show up in the
  // balances too.
  EXPECT_EQ(Number(e.Info(), "Money"), Number(info, "Money") + 200);
  EXPECT_EQ(Number(e.Info(), "FreeGold"), Number(info, "FreeGold") + 10);
  EXPECT_EQ(Economy::Refusal(claim(step(1))), "Reward has been get");
  EXPECT_EQ(Economy::Refusal(claim(step(2))), "Star not enough") << "3 stars of 6";
  EXPECT_EQ(Economy::Refusal(claim({{"ClassID", "1"}, {"Type", 2}, {"Step", 1}})), "Star not enough")
      << "the elite ladder counts elite stars";

  // The story stage's record counts no star of the chapter's.
  e.Clear("1");
  // Stage 1 has just given level 2 and 101 was cleared before, so 102 is open. Its three stars
  // make 3 + 3 = 6.
  e.Clear("102", "111");
  EXPECT_EQ(Economy::Refusal(e.Story("103")), "");
  // The rule is also asked directly, with the chapter and the stage type. The clears of stage 1
  // and the story 103 are in the same login and must not raise the 6.
  EXPECT_EQ(devserver::ChapterStars(devserver::ReadEconomyContent(engine::testing::ShippedContentFolder()), e.Login(),
                                    "1", 1),
            6);
  EXPECT_EQ(Economy::Refusal(claim(step(2))), "");
  // The third step needs 9 stars and the account has 6.
  EXPECT_EQ(Economy::Refusal(claim(step(3))), "Star not enough");
}

// The reset of a stage's day of entries costs the row's next price:
// stage 104 takes three entries a day and two resets, for 50 and 100.
TEST(DevServerStageRules, AResetOfTheDaysEntriesCostsItsStepsPrice) {
  Economy e;
  auto reset = [&e] { return e.Call("StageHandler.ResetPassLimit", {{"SceneID", "104"}}); };
  EXPECT_EQ(Economy::Refusal(reset()), "Stage no open");
  e.OpenStage104();
  // Uses up a day's entries and proves it with a fourth try, so it passes only if the account has
  // exactly three entries to use.
  auto enterAll = [&e] {
    for (int entry = 1; entry <= 3; ++entry) EXPECT_EQ(Economy::Refusal(e.Clear("104")), "") << entry;
    EXPECT_EQ(Economy::Refusal(e.Clear("104")), "Times not enough");
  };
  enterAll();
  // The prices go up with each reset of the day, one for each pass of the loop below.
  const std::int64_t price[] = {50, 100};
  for (int n = 0; n < 2; ++n) {
    // The price may come from either kind of diamond, so the sum is compared.
    const std::int64_t gold = Number(e.Info(), "FreeGold") + Number(e.Info(), "RealGold");
    const boost::json::object record = Economy::Object(reset());
    EXPECT_EQ(Number(record, "ResetTimes"), n + 1);
    // The reset sets the day's entries back to 0 but keeps its own count, which picks the next
    // price.
    EXPECT_EQ(Number(record, "ToDayTimes"), 0);
    EXPECT_EQ(Number(e.Info(), "FreeGold") + Number(e.Info(), "RealGold"), gold - price[n]) << "reset " << n + 1;
    enterAll();
  }
  // Both prices are used and the entries are spent again, so a refusal here is about the resets
  // and must cost nothing.
  const boost::json::object before = e.Info();
  EXPECT_EQ(Economy::Refusal(reset()), "Times not enough") << "no third price";
  EXPECT_EQ(Number(e.Info(), "FreeGold"), Number(before, "FreeGold"));

  // Too few diamonds for the first price: the diamonds spent down to 40.
  Economy poor;
  poor.OpenStage104();
  for (int entry = 1; entry <= 3; ++entry) poor.Clear("104");
  const std::int64_t gold = Number(poor.Info(), "FreeGold") + Number(poor.Info(), "RealGold");
  // Cost is the number of diamonds to spend, so gold - 40 leaves 40, short of the first price of
  // 50. The ASSERT stops the test if that fails, as the refusal below would prove nothing.
  ASSERT_EQ(Economy::Refusal(poor.Call("NewStoreHandler.BuyMonyUseGold", {{"Cost", gold - 40}})), "");
  EXPECT_EQ(Economy::Refusal(poor.Call("StageHandler.ResetPassLimit", {{"SceneID", "104"}})), "Gold not enough");
  EXPECT_EQ(Number(poor.Info(), "FreeGold") + Number(poor.Info(), "RealGold"), 40);
  EXPECT_EQ(Economy::Refusal(poor.Clear("104")), "Times not enough") << "no reset was had";
}

// Every stage route that enters or pays a chapter stage refuses one the
// account has not opened, and changes nothing.
TEST(DevServerStageRules, AStageTheAccountHasNotOpenedIsRefusedOnEveryRoute) {
  struct Route {
    const char* route;
    boost::json::object data;
  };
  // The same rule is tried on a played clear, both forms of a mop-up, a story, a revive and a
  // reset, as each could enter or pay a stage on its own.
  const Route kRoutes[] = {
      {"StageHandler.EndGame", PlayedClear("102", "111", 30)},
      {"StageHandler.EndGame", {{"SceneData", {{"SceneID", "102"}}}, {"IsMopUp", 1}, {"GetReward", 1}}},
      {"StageHandler.FailGameLog", {{"SceneData", {{"SceneID", "102"}}}, {"IsMopUp", 1}, {"GetReward", 0}}},
      {"StageHandler.EndStory", {{"SceneID", "103"}, {"IsSkip", false}}},
      {"StageHandler.Revive", {{"SceneID", "102"}}},
      {"StageHandler.ResetPassLimit", {{"SceneID", "104"}}},
  };
  Economy e;
  // Gives level 2, so that the missing clear of 101 is what keeps 102 shut.
  e.Clear("1");
  // Taken once before all the requests: a change made by any of them shows in the comparison after
  // the loop.
  const boost::json::object before = e.Login();
  for (const Route& c : kRoutes) {
    const devserver::Reply reply = e.Call(c.route, c.data);
    EXPECT_EQ(reply.body.rfind("Stage no open_", 0), 0u) << c.route << ": " << reply.body;
  }
  const boost::json::object after = e.Login();
  EXPECT_EQ(after.at("Scenes"), before.at("Scenes"));
  EXPECT_EQ(after.at("Items"), before.at("Items"));
  for (const char* field : {"Energy", "FreeGold", "Money", "Exp"})
    EXPECT_EQ(Number(after.at("Info").as_object(), field), Number(before.at("Info").as_object(), field)) << field;

  // Once 101's clear has opened 102, a revive there costs its row's 10 diamonds.
  e.Clear("101");
  EXPECT_EQ(Economy::Refusal(e.Call("StageHandler.Revive", {{"SceneID", "102"}})), "");
  // Compared with the balance from before 101's clear, which holds because a one-star clear of 101
  // pays no diamonds.
  EXPECT_EQ(Number(e.Info(), "FreeGold"), Number(before.at("Info").as_object(), "FreeGold") - 10);
  EXPECT_EQ(Economy::Refusal(e.Call("StageHandler.Revive", {{"SceneID", "1"}})), "Can't revive") << "no revive row";
}

// The server levels heroes by the level table of the edition the content
// ships as: Global's hero leaves level 1 at 120 experience, the main
// table's at 100; the account's level caps it (level 2 at account level 1),
// and a hero at its cap is fed nothing.
TEST(DevServerStageRules, HeroesLevelByTheShippedEditionsTable) {
  // Potions fed, then the hero level expected. One potion is 100 experience: at 100 the main table
  // would already give level 2, Global's does not; at 200 both do.
  const std::pair<int, std::int64_t> kFeeds[] = {{1, 1}, {1, 2}};
  Economy e;
  const std::string potions = e.UID("3201");
  std::int64_t exp = 0;
  for (const auto& [units, level] : kFeeds) {
    const boost::json::object hero = Economy::Object(
        e.Call("RoleHandler.AddExp", {{"RoleID", "2"}, {"MaterialMap", {{potions, units}}}}));
    exp += 100 * units;
    EXPECT_EQ(Number(hero, "Exp"), exp);
    EXPECT_EQ(Number(hero, "Level"), level) << exp << " experience";
  }
  // The hero is now at level 2, the cap for this account. The whole list of items is kept, so one
  // missing potion would show.
  const boost::json::array before = e.Login().at("Items").as_array();
  EXPECT_EQ(Economy::Refusal(e.Call("RoleHandler.AddExp", {{"RoleID", "2"}, {"MaterialMap", {{potions, 3}}}})),
            "Error Role Data");
  EXPECT_EQ(e.Login().at("Items").as_array(), before) << "no potion spent at the cap";

  const std::filesystem::path shipped = engine::testing::ShippedContentFolder();
  EXPECT_EQ(devserver::EditionTable(shipped, "CharacterLevelRefrence.txt"),
            shipped / "StaticData_Global" / "CharacterLevelRefrence.txt");
  EXPECT_EQ(devserver::EditionTable(shipped, "SCENE.txt"), shipped / "StaticData" / "SCENE.txt")
      << "a table every edition shares";
  // A small content folder is built by hand to try other editions. It is removed first, as a run
  // that broke off may have left it behind.
  const std::filesystem::path other = std::filesystem::temp_directory_path() / "economy-edition-test";
  std::filesystem::remove_all(other);
  std::filesystem::create_directories(other / "StaticData_Global");
  std::ofstream(other / "MiscSetting.asset") << R"({"GameArea": "Korea"})";
  // Global's copy of the table exists from the start, so the choice of the main one can come from
  // GameArea alone.
  std::ofstream(other / "StaticData_Global" / "DropMain.txt") << "ID\n";
  EXPECT_EQ(devserver::EditionTable(other, "DropMain.txt"), other / "StaticData" / "DropMain.txt")
      << "another edition reads the main tables";
  // Opening the file again replaces its text, and the temporary stream closes at the end of the
  // statement, so the new area is on disk before the next line reads it.
  std::ofstream(other / "MiscSetting.asset") << R"({"GameArea": "Global"})";
  EXPECT_EQ(devserver::EditionTable(other, "DropMain.txt"), other / "StaticData_Global" / "DropMain.txt");
  // Even in the Global edition a table falls back to the main folder when the edition's folder has
  // no file of that name.
  EXPECT_EQ(devserver::EditionTable(other, "LevelEvent.txt"), other / "StaticData" / "LevelEvent.txt")
      << "a table the edition has no copy of";
  std::filesystem::remove_all(other);
}

}  // namespace

namespace {

// Counts a request names are whole numbers of at least 1: every route that
// takes one refuses anything else and changes nothing, and takes a good one.
struct CountRoute {
  // Also the source of the gtest name, so each route may stand in the table once.
  const char* route;
  // The request with the count in it.
  std::function<boost::json::object(Economy&, const boost::json::value&)> data;
  // A count the route takes.
  std::int64_t good;
};

// The data functions run during the test and not with the table, because an item's UID differs
// from account to account. The good count is 5 for gems, 60 for a purchase and 1 for the rest.
const CountRoute kCountRoutes[] = {
    {"RoleHandler.AddExp",
     [](Economy& e, const boost::json::value& n) {
       // The inner braces make an object with one member, the item's UID as the key and the count
       // under test as the value.
       return boost::json::object{{"RoleID", "2"}, {"MaterialMap", {{e.UID("3201"), n}}}};
     },
     1},
    {"ItemHandler.SellItems",
     [](Economy& e, const boost::json::value& n) { return boost::json::object{{"SellItemInfo", {{e.UID("3001"), n}}}}; },
     1},
    {"EquipHandler.AddExp",
     [](Economy& e, const boost::json::value& n) {
       return boost::json::object{{"ItemUID", e.UID("5001")}, {"SupportItemUIDs", {{e.UID("3101"), n}}}};
     },
     1},
    {"GemHandler.Upgrade",
     [](Economy& e, const boost::json::value& n) { return boost::json::object{{"GemUIDs", {{e.UID("2001"), n}}}}; },
     5},
    {"ItemExchangeHandler.ExchangeItem",
     [](Economy&, const boost::json::value& n) { return boost::json::object{{"StaticID", "IE101"}, {"Count", n}}; }, 1},
    {"ItemExchangeHandler.BreakItem",
     [](Economy& e, const boost::json::value& n) {
       return boost::json::object{{"UID", e.UID("4002")}, {"ItemID", "4002"}, {"BreakTimes", n}};
     },
     1},
    {"PetHandler.AddPetExp",
     [](Economy& e, const boost::json::value& n) {
       return boost::json::object{{"PetUID", e.UID("6012")}, {"ExpMaterialMap", {{e.UID("6201"), n}}}};
     },
     1},
    {"LittleMaryHandler.LittleMary",
     [](Economy&, const boost::json::value& n) { return boost::json::object{{"PlayTime", n}}; }, 1},
    {"NewStoreHandler.BuyMonyUseGold",
     [](Economy&, const boost::json::value& n) { return boost::json::object{{"Cost", n}}; }, 1},
    {"AddGoldHandler.SamplePurchase",
     [](Economy&, const boost::json::value& n) { return boost::json::object{{"Gold", n}}; }, 60},
};

void PrintTo(const CountRoute& inRoute, std::ostream* outStream) { *outStream << inRoute.route; }

class CountTest : public ::testing::TestWithParam<CountRoute> {};

// What a refusal must leave as it was.
boost::json::object Kept(Economy& e) {
  // These are the parts a counted request can pay from or pay into. Records, energy and the like
  // are not compared, so a change there would go unseen.
  boost::json::object login = e.Login();
  boost::json::object& info = login.at("Info").as_object();
  return {{"Items", login.at("Items")},
          {"RoleMap", login.at("RoleMap")},
          {"Money", info.at("Money")},
          {"FreeGold", info.at("FreeGold")},
          {"RealGold", info.at("RealGold")}};
}

TEST_P(CountTest, OnlyAWholeNumberOfAtLeastOneIsTaken) {
  // Negative, zero, fractional, a text, both ends of the 64-bit range, a number far beyond it and
  // null. The largest integer is a whole number of at least 1, yet it must fail as well, for
  // instance because no account holds that many.
  const boost::json::value kBad[] = {-100, 0, 1.5, "1", INT64_MAX, INT64_MIN, 1e300, nullptr};
  Economy e;
  const CountRoute& c = GetParam();
  // All the bad counts go to one account, which works since each of them must leave it unchanged.
  for (const boost::json::value& count : kBad) {
    const boost::json::object before = Kept(e);
    const devserver::Reply reply = e.Call(c.route, c.data(e, count));
    EXPECT_NE(Economy::Refusal(reply), "") << boost::json::serialize(count) << ": " << reply.body;
    EXPECT_EQ(Kept(e), before) << boost::json::serialize(count) << " changed the account";
  }
  const boost::json::object before = Kept(e);
  const devserver::Reply taken = e.Call(c.route, c.data(e, c.good));
  EXPECT_EQ(Economy::Refusal(taken), "") << taken.body;
  // Shows that the request itself was sound; otherwise the bad counts might have been refused for
  // some other reason.
  EXPECT_NE(Kept(e), before) << "a good count does what it asks";
}

INSTANTIATE_TEST_SUITE_P(DevServer, CountTest, ::testing::ValuesIn(kCountRoutes),
                         [](const ::testing::TestParamInfo<CountRoute>& inRoute) {
                           // The dot in a route is not allowed in a gtest parameter name, so
                           // "RoleHandler.AddExp" becomes "RoleHandler_AddExp".
                           std::string name = inRoute.param.route;
                           std::replace(name.begin(), name.end(), '.', '_');
                           return name;
                         });

// A free-choice card becomes one of the choices its window lists: an item
// of the card's colour among equipment, pets and skill items. Anything else
// is refused and keeps the card.
TEST(DevServerCards, AFreeChoiceCardBuysOnlyOneOfItsChoices) {
  // The GM account is needed to put the two cards in the bag through GMHandler.AddItem.
  Economy e;
  e.MakeGM();
  for (const char* card : {"120", "125"})
    ASSERT_EQ(Economy::Refusal(e.Call("GMHandler.AddItem", {{"ItemID", card}, {"Count", 3}})), "") << card;
  struct Choice {
    const char* card;
    const char* chosen;
    bool taken;
  };
  // The rows run in order on one account. Three of each card are enough, as the accepted rows use
  // two of 120 and one of 125. Item 5002 is refused for one card and taken for the other, so the
  // card's colour decides.
  const Choice kChoices[] = {
      {"120", "5002", false},  // gold equipment for a purple card
      {"120", "3001", false},  // a skill tome is no choice
      {"120", "6012", false},  // a pet the account has
      {"120", "nope", false},
      {"8001", "5211", false},  // a chest is no card
      {"120", "5211", true},
      {"120", "6013", true},
      {"125", "5002", true},
  };
  for (const Choice& c : kChoices) {
    SCOPED_TRACE(std::string(c.card) + " for " + c.chosen);
    const boost::json::object before = Kept(e);
    // Adds up the item's entries over a fresh login, so it counts units whether they lie in one
    // entry or several.
    auto units = [&e](const char* inItem) {
      std::int64_t held = 0;
      // The login is kept in a variable because the loop walks a reference into it; a temporary
      // would be gone before the first item is read.
      const boost::json::object login = e.Login();
      for (const boost::json::value& item : login.at("Items").as_array())
        if (Text(item.as_object(), "_StaticID") == inItem) held += Number(item.as_object(), "Count");
      return held;
    };
    const std::int64_t cards = units(c.card);
    const std::int64_t chosen = units(c.chosen);
    const devserver::Reply reply =
        e.Call("ItemHandler.ExchangeCardUse", {{"CardUID", e.UID(c.card)}, {"ItemID", c.chosen}});
    if (!c.taken) {
      // All the refusals share one id, so the reason for each is in the row, not in the answer.
      EXPECT_EQ(Economy::Refusal(reply), "Error NoItem") << reply.body;
      EXPECT_EQ(Kept(e), before);
      continue;
    }
    const boost::json::object answer = Economy::Object(reply);
    EXPECT_EQ(Units(answer, "Items", c.chosen), 1);
    // One card goes and one item comes, compared with the counts read just before the request.
    EXPECT_EQ(units(c.card), cards - 1);
    EXPECT_EQ(units(c.chosen), chosen + 1);
  }
  const boost::json::object login = e.Login();
  for (const boost::json::value& item : login.at("Items").as_array()) {
    if (Text(item.as_object(), "_StaticID") != "6013") continue;
    // The pet chosen above must carry its PetData; without it, at() throws and the test fails.
    EXPECT_EQ(Text(item.as_object().at("PetData").as_object(), "PetID"), "13") << "a pet comes as a pet";
  }
}

}  // namespace
