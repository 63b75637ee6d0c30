/*
 * Checks how the main screen's RefreshRemind methods set the pair of flags behind each event: one
 * for its entry button, one for its dot. A test turns switches on, stores JSON replies by route
 * and calls a refresher, which asks the event managers and writes the flags. The managers keep
 * tables and records between calls, so a test that changes an answer usually has to drop the
 * cached copy first. Seen marks matter as well: for the dated events, a run that was never opened
 * lights the dot whatever its record says.
 */
#include "lobby/main/LobbyMainUIControl.h"

#include "engine/runtime/WallClock.h"
#include "events/AddGoldRewardManager_A.h"
#include "events/AddGoldRewardManager_C.h"
#include "events/AddGoldRewardManager_Step.h"
#include "events/CostGoldRewardManager.h"
#include "events/NewAccountCostGoldRewardManager.h"
#include "events/SignInManager.h"
#include "events/SignIn_MonthManager.h"
#include "events/model/BusinessActivityRules.h"
#include "foundation/core/BaseBitData.h"
#include "foundation/core/TimeHelper.h"
#include "lobby/testing/LobbyFixture.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <boost/json.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace {

using ::testing::ElementsAre;

// The product is computed from a 64-bit n, so long spans fit: the 24 * 30 hours used in SetUp are
// 2,592,000 seconds before the tick factor is applied.
constexpr DateTime::Ticks Hours(std::int64_t n) { return DateTime::Ticks(n * 3600 * DateTime::kTicksPerSecond); }

// A window around the game clock (2024-03-10 12:00) and one that closed the
// day before.
constexpr std::string_view kOpen = R"("StartTime":"2024/3/1 0:0:0","EndTime":"2024/3/20 0:0:0")";
constexpr std::string_view kClosed = R"("StartTime":"2024/3/1 0:0:0","EndTime":"2024/3/9 0:0:0")";

// Both arguments are bare member lists without braces, and the comma before the rows is added only
// when there are some. The fixed id "t" is the one that the records below name as their TableID.
std::string Table(std::string_view inWindow, std::string_view inRows = "") {
  std::string json = "{\"_id\":\"t\"," + std::string(inWindow);
  if (!inRows.empty()) json += "," + std::string(inRows);
  return json + "}";
}

// The main screen of a lobby whose requests the test answers by route.
class LobbyEventRemindA : public lobby_testing::LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    using namespace std::chrono;
    // The wall clock is set in UTC and the game clock runs eight hours ahead, so 04:00 here is
    // noon in the game.
    engine::WallClock::Set(engine::SysMillis(sys_days(2024y / March / 10) + hours(12 - 8)));
    game = Game();
    game->AccountData()->Info->_id = "acc-1";
    // Thirty days make this an old account; a test about new accounts has to set CreateTime
    // itself.
    game->AccountData()->Info->CreateTime = TimeHelper::NowTime() - Hours(24 * 30);
    BuildLobby();
    // Whatever building the lobby left in the client is dropped, so request counts and checks such
    // as sent.empty() cover the test body alone.
    http->replies.clear();
    http->errors.clear();
    http->sent.clear();
  }

  // The static table and the wall clock outlive the fixture, so without this the next test would
  // inherit the variables and a clock that stands still.
  void TearDown() override {
    PublicVariableStaticData::s_StaticDataMap.clear();
    engine::WallClock::UseSystemClock();
    LobbyTest::TearDown();
  }

  // Each call replaces the whole set instead of adding to it, so an empty list turns every switch
  // off. An id is the decimal index of its bit: "130" sets bit 130.
  void Switches(std::initializer_list<std::string_view> inIDs) {
    BaseBitData bits;
    for (std::string_view id : inIDs) bits.SetIndex(std::stoi(std::string(id)));
    game->AccountData()->VersionControlInfo = bits.GetBitString();
  }
  // Only the client's stored reply changes. A manager that has cached the earlier answer goes on
  // using it until its cache is cleared, and a refusal stored in http->errors for the route stays
  // there.
  void Answer(std::string_view inRoute, std::string_view inJson) {
    http->replies[std::string(inRoute)] = boost::json::parse(inJson).as_object();
  }
  AccountManager& root() { return *game->AccountManager; }

  GameControl* game = nullptr;
};

TEST_F(LobbyEventRemindA, TopUpADotFollowsTheSeenMarkOfItsRunAndTheReachedUnclaimedRows) {
  Switches({"130"});
  Answer("AddGoldReward_A_Handler.QueryTable",
         Table(kOpen, R"("AllRewardItems":[{"TargetValue":60,"RewardItem":{"IndexID":1}},
                                        {"TargetValue":300,"RewardItem":{"IndexID":2}}])"));
  // With 20 gathered, neither the 60 nor the 300 row is reached, so once the run has been seen
  // nothing else can light the dot.
  Answer("AddGoldReward_A_Handler.QueryRecord", R"({"TableID":"t","AccumulateAddGold":20,"RewardedIndexID":[]})");
  home->RefreshRemind_AddGoldReward_A();
  EXPECT_TRUE(home->IsShowAddGoldReward_A_Button);
  EXPECT_TRUE(home->IsShowAddGoldReward_A_Remind) << "never opened: lit though nothing is reached";
  EXPECT_TRUE(http->Routes("AddGoldReward_A_Handler.QueryRecord").empty()) << "unseen: the record is not needed";

  // The seen mark belongs to one run and is told apart by the end date, which is read from the
  // table that the refresh above made the manager load.
  const DateTime end = root().AddGoldRewardManager_A->AccumulateAddGoldTable_A()->EndTime;
  BusinessActivityRules::SetSeen("130", end);
  home->RefreshRemind_AddGoldReward_A();
  EXPECT_FALSE(home->IsShowAddGoldReward_A_Remind) << "seen, nothing reached";

  // Traced against the rows 60 (id 1) and 300 (id 2): 60 gathered leaves row 1 open; 400 with row
  // 1 claimed leaves row 2 open; 60 with row 1 claimed leaves nothing, because 300 is not reached.
  const struct {
    std::string_view record;
    bool dot;
  } records[] = {
      {R"({"TableID":"t","AccumulateAddGold":60,"RewardedIndexID":[]})", true},
      {R"({"TableID":"t","AccumulateAddGold":400,"RewardedIndexID":[1]})", true},
      {R"({"TableID":"t","AccumulateAddGold":60,"RewardedIndexID":[1]})", false},
  };
  for (const auto& c : records) {
    // Dropping the record alone makes the next refresh ask for it again, while the table stays and
    // with it the end date that the seen mark was made for.
    root().AddGoldRewardManager_A->RecordCache.Clear();
    Answer("AddGoldReward_A_Handler.QueryRecord", c.record);
    home->RefreshRemind_AddGoldReward_A();
    EXPECT_EQ(home->IsShowAddGoldReward_A_Remind, c.dot) << c.record;
  }

  // The event runs again, ending a week later: its mark is a new one, so the
  // dot lights though the record has nothing to claim.
  root().AddGoldRewardManager_A->ClearCache();
  Answer("AddGoldReward_A_Handler.QueryTable",
         R"({"_id":"t2","StartTime":"2024/3/1 0:0:0","EndTime":"2024/3/27 0:0:0","AllRewardItems":[]})");
  home->RefreshRemind_AddGoldReward_A();
  EXPECT_TRUE(home->IsShowAddGoldReward_A_Remind);
}

TEST_F(LobbyEventRemindA, AClosedWindowClearsTopUpAsDotButOnlyTheEntryOfTopUpCAndTheSpendingReward) {
  Switches({"130", "132", "138"});
  // Each row pairs a refresher with the two flags it writes, through member pointers, so one loop
  // serves all three events. A dotAfter of true means that the refresher must leave the dot as it
  // found it.
  const struct {
    const char* name;
    std::string_view route;
    void (LobbyMainUIControl::*refresh)();
    bool LobbyMainUIControl::*button;
    bool LobbyMainUIControl::*dot;
    bool dotAfter;
  } events[] = {
      {"A", "AddGoldReward_A_Handler.QueryTable", &LobbyMainUIControl::RefreshRemind_AddGoldReward_A,
       &LobbyMainUIControl::IsShowAddGoldReward_A_Button, &LobbyMainUIControl::IsShowAddGoldReward_A_Remind, false},
      {"C", "AddGoldReward_C_Handler.QueryTable", &LobbyMainUIControl::RefreshRemind_AddGoldReward_C,
       &LobbyMainUIControl::IsShowAddGoldReward_C_Button, &LobbyMainUIControl::IsShowAddGoldReward_C_Remind, true},
      {"spend", "CostGoldRewardHandler.QueryTable", &LobbyMainUIControl::RefreshRemind_CostGoldReward,
       &LobbyMainUIControl::IsShowCostGoldReward_Button, &LobbyMainUIControl::IsShowCostGoldReward_Remind, true},
  };
  for (const auto& e : events) {
    Answer(e.route, Table(kClosed));
    // Both flags start out true, so a flag that is false afterwards was cleared by the refresher
    // and one still true was not touched.
    home->*e.button = true;
    home->*e.dot = true;
    (home->*e.refresh)();
    EXPECT_FALSE(home->*e.button) << e.name;
    EXPECT_EQ(home->*e.dot, e.dotAfter) << e.name;
  }

  // A refused table leaves C's pair as it was; its switch off clears both.
  root().AddGoldRewardManager_C->ClearCache();
  http->errors["AddGoldReward_C_Handler.QueryTable"] = "Error NoData";
  // After the loop C's button is false and its dot still true, so only the button has to be raised
  // before checking that a refusal keeps both.
  home->IsShowAddGoldReward_C_Button = true;
  home->RefreshRemind_AddGoldReward_C();
  EXPECT_TRUE(home->IsShowAddGoldReward_C_Button);
  EXPECT_TRUE(home->IsShowAddGoldReward_C_Remind);
  Switches({});
  // The count is taken after the refused query, so the comparison below covers just the refresh
  // with the switch off.
  const std::size_t sent = http->sent.size();
  home->RefreshRemind_AddGoldReward_C();
  EXPECT_FALSE(home->IsShowAddGoldReward_C_Button);
  EXPECT_FALSE(home->IsShowAddGoldReward_C_Remind);
  EXPECT_EQ(http->sent.size(), sent) << "no query while the switch is off";
}

TEST_F(LobbyEventRemindA, TheNewAccountSpendingRewardRunsThroughTheWholeNewAccountPeriod) {
  ASSERT_TRUE(PublicVariableStaticData::InitStaticData("VARIABLE,VALUE,SValue\nCostGoldRewardDays,3,\n", true));
  // The window is a closed one on purpose: the entry is still expected below, so this event goes
  // by the age of the account and not by the dates in its table.
  Answer("NewAccountCostGoldRewardHandler.QueryTable",
         Table(kClosed, R"("AllRewardItems":[{"TargetValue":100,"RewardItem":{"IndexID":4}}])"));
  Answer("NewAccountCostGoldRewardHandler.QueryRecord", R"({"AccumulateCostGold":100,"RewardedIndexID":[]})");
  // With CostGoldRewardDays at 3 the entry is there at 95 hours (3 * 24 + 23) and gone at 96, so
  // the third day after creation counts in full. The last row is young enough and fails on its
  // switch alone.
  const struct {
    std::int64_t ageHours;
    bool on;
    bool entry;
  } cases[] = {{0, true, true}, {3 * 24 + 23, true, true}, {4 * 24, true, false}, {24, false, false}};
  for (const auto& c : cases) {
    // A bare braced list cannot be an operand of the conditional operator, so both branches spell
    // out the type.
    Switches(c.on ? std::initializer_list<std::string_view>{"133"} : std::initializer_list<std::string_view>{});
    game->AccountData()->Info->CreateTime = TimeHelper::NowTime() - Hours(c.ageHours);
    home->RefreshRemind_NewAccountCostGoldReward();
    EXPECT_EQ(home->IsShowNewAccountCostGoldReward_Button, c.entry) << c.ageHours << "h old, switch " << c.on;
    EXPECT_EQ(home->IsShowNewAccountCostGoldReward_Remind, c.entry) << "unseen";
  }

  // The loop ended with the switch off, so switch and age are both set again before the seen case.
  Switches({"133"});
  game->AccountData()->Info->CreateTime = TimeHelper::NowTime();
  BusinessActivityRules::SetSeen("133", root().NewAccountCostGoldRewardManager->CostGoldRewardTable()->EndTime);
  home->RefreshRemind_NewAccountCostGoldReward();
  EXPECT_TRUE(home->IsShowNewAccountCostGoldReward_Remind) << "seen, the 100 row reached and open";
  root().NewAccountCostGoldRewardManager->RecordCache.reset();
  // The claimed list holds the row's IndexID, 4, and not its target of 100.
  Answer("NewAccountCostGoldRewardHandler.QueryRecord", R"({"AccumulateCostGold":100,"RewardedIndexID":[4]})");
  home->RefreshRemind_NewAccountCostGoldReward();
  EXPECT_FALSE(home->IsShowNewAccountCostGoldReward_Remind);
}

TEST_F(LobbyEventRemindA, SevenDaySignInsOfferTheirEntryUntilTheSeventhRewardAndLightWhileTodayIsOpen) {
  // All three sign-in variants are switched on at once, so within the table the entry is decided
  // by the record alone. They share one manager and one route.
  Switches({"126", "517", "518"});
  // RewardTimes counts the rewards already taken and the clock stands at 10 March. Two taken with
  // the last on the 9th leaves day 3 open; three with the last on the 10th keeps the entry but no
  // dot; seven removes the entry. The return variant also needs IsReturn, whatever the count.
  const struct {
    const char* name;
    void (LobbyMainUIControl::*refresh)();
    bool LobbyMainUIControl::*button;
    bool LobbyMainUIControl::*dot;
    std::string_view record;
    bool entry;
    bool lit;
  } cases[] = {
      {"new, day 3 open", &LobbyMainUIControl::RefreshRemind_SignInReward, &LobbyMainUIControl::IsShowSignReward_Button,
       &LobbyMainUIControl::IsShowSignReward_Remind, R"({"RewardTimes":2,"LastRewardTime":"2024/3/9 9:0:0"})", true,
       true},
      {"new, taken today", &LobbyMainUIControl::RefreshRemind_SignInReward,
       &LobbyMainUIControl::IsShowSignReward_Button, &LobbyMainUIControl::IsShowSignReward_Remind,
       R"({"RewardTimes":3,"LastRewardTime":"2024/3/10 9:0:0"})", true, false},
      {"new, all seven", &LobbyMainUIControl::RefreshRemind_SignInReward, &LobbyMainUIControl::IsShowSignReward_Button,
       &LobbyMainUIControl::IsShowSignReward_Remind, R"({"RewardTimes":7,"LastRewardTime":"2024/3/9 9:0:0"})", false,
       false},
      {"event, day 7 open", &LobbyMainUIControl::RefreshRemind_ActivitySignInReward,
       &LobbyMainUIControl::IsShowActivitySignReward_Button, &LobbyMainUIControl::IsShowActivitySignReward_Remind,
       R"({"RewardTimes":6,"LastRewardTime":"2024/3/9 9:0:0"})", true, true},
      {"return, not returning", &LobbyMainUIControl::RefreshRemind_ReturnSignInReward,
       &LobbyMainUIControl::IsShowReturnSignReward_Button, &LobbyMainUIControl::IsShowReturnSignReward_Remind,
       R"({"RewardTimes":1,"IsReturn":false})", false, false},
      {"return, returning", &LobbyMainUIControl::RefreshRemind_ReturnSignInReward,
       &LobbyMainUIControl::IsShowReturnSignReward_Button, &LobbyMainUIControl::IsShowReturnSignReward_Remind,
       R"({"RewardTimes":1,"IsReturn":true})", true, true},
  };
  for (const auto& c : cases) {
    // The manager is shared by every row, so it is emptied to make each refresh read the record of
    // its own row.
    root().SignInManager->ClearCache();
    Answer(SignInManager::QuerySignInDataRoute, "{\"SignInRecord\":" + std::string(c.record) + "}");
    // Starting from the opposite value proves that the refresher writes the dot in both directions
    // and does not merely leave it.
    home->*c.dot = !c.lit;
    (home->*c.refresh)();
    EXPECT_EQ(home->*c.button, c.entry) << c.name;
    EXPECT_EQ(home->*c.dot, c.lit) << c.name;
  }

  // Its own switch off: the data is there, but no entry.
  Switches({"126", "518"});
  root().SignInManager->ClearCache();
  Answer(SignInManager::QuerySignInDataRoute, R"({"SignInRecord":{"RewardTimes":1}})");
  home->RefreshRemind_ActivitySignInReward();
  EXPECT_FALSE(home->IsShowActivitySignReward_Button);
}

TEST_F(LobbyEventRemindA, ASevenDayAnswerHoldingAnotherKindsDataLeavesTheFlags) {
  Switches({"126", "517"});
  Answer(SignInManager::QuerySignInDataRoute,
         R"({"SignInRecord":{"RewardTimes":2,"LastRewardTime":"2024/3/10 9:0:0"}})");
  home->RefreshRemind_SignInReward();
  // Everything after this rests on the manager holding the new-account kind, so the test stops
  // here if it does not.
  ASSERT_EQ(root().SignInManager->SignInDataType, SignInManager::SevenDaySignIn::NewAccount);

  // The event variant's query is refused: the cache still holds the
  // new-account set, which must not be read as the event's.
  http->errors[std::string(SignInManager::QuerySignInDataRoute)] = "Error NoData";
  home->IsShowActivitySignReward_Button = true;
  home->IsShowActivitySignReward_Remind = true;
  home->RefreshRemind_ActivitySignInReward();
  // One query was answered and one refused. Both kinds ask on the same route, so only
  // SignInDataType tells whose record is cached.
  EXPECT_EQ(http->Routes(SignInManager::QuerySignInDataRoute).size(), 2u);
  EXPECT_FALSE(home->IsShowActivitySignReward_Button) << "cleared before asking, and not set from the other set";
  EXPECT_TRUE(home->IsShowActivitySignReward_Remind) << "kept";
  EXPECT_TRUE(home->IsShowSignReward_Button) << "the new-account pair is untouched";

  // A refused query of the same kind still reads the kind's kept set.
  home->RefreshRemind_SignInReward();
  // The count goes from 2 to 3, so holding the right kind does not stop the refresher from asking
  // again. The entry stays because the kept record has only two of seven rewards.
  EXPECT_EQ(http->Routes(SignInManager::QuerySignInDataRoute).size(), 3u);
  EXPECT_TRUE(home->IsShowSignReward_Button);
}

TEST_F(LobbyEventRemindA, MonthlySignInHasNoDotOnceTodayIsTakenOrTheMonthIsDone) {
  Switches({"127"});
  // Three reward days make up this month, so a RewardTimes of 3 is a finished month.
  Answer(SignIn_MonthManager::QueryTableRoute, R"({"Month":3,"Rewards":[{"Day":1},{"Day":2},{"Day":3}]})");
  // One reward taken on the 9th leaves today open. Two with the last on the 10th means today is
  // taken. Three stays dark although the last was on the 9th, because no day is left.
  const struct {
    std::string_view record;
    bool lit;
  } cases[] = {
      {R"({"RewardTimes":1,"LastRewardTime":"2024/3/9 9:0:0"})", true},
      {R"({"RewardTimes":2,"LastRewardTime":"2024/3/10 9:0:0"})", false},
      {R"({"RewardTimes":3,"LastRewardTime":"2024/3/9 9:0:0"})", false},
  };
  for (const auto& c : cases) {
    // The table is kept and only the record is dropped, so each row changes one thing.
    root().SignIn_MonthManager->Record.reset();
    Answer(SignIn_MonthManager::QueryRecordRoute, c.record);
    home->IsShowSignReward_Month_Remind = !c.lit;
    home->RefreshRemind_SignInReward_Month();
    EXPECT_TRUE(home->IsShowSignReward_Month_Button);
    EXPECT_EQ(home->IsShowSignReward_Month_Remind, c.lit) << c.record;
  }

  // Without a table the dot goes out; with the switch off the dot is left.
  root().SignIn_MonthManager->ClearCache();
  http->errors[std::string(SignIn_MonthManager::QueryTableRoute)] = "Error NoData";
  home->IsShowSignReward_Month_Remind = true;
  home->RefreshRemind_SignInReward_Month();
  EXPECT_FALSE(home->IsShowSignReward_Month_Remind);
  Switches({});
  home->IsShowSignReward_Month_Remind = true;
  home->RefreshRemind_SignInReward_Month();
  EXPECT_FALSE(home->IsShowSignReward_Month_Button);
  EXPECT_TRUE(home->IsShowSignReward_Month_Remind);
}

TEST_F(LobbyEventRemindA, AStepTargetOf100CountsAsClaimedUnderTheKey100) {
  Switches({"175"});
  Answer("AddGoldReward_Step_Handler.QueryTable",
         Table(kOpen, R"("StepDatas":[{"TargetValue":100},{"TargetValue":300}])"));
  // A first refresh is needed to load the table, whose EndTime goes into the seen mark just below.
  home->RefreshRemind_AddGoldReward_Step();
  ASSERT_TRUE(home->IsShowAddGoldReward_Step_Button);
  BusinessActivityRules::SetSeen("175", root().AddGoldRewardManager_Step->AddGoldRewardTable_Step()->EndTime);
  // Claims are a map here, keyed by the target value as text. 150 reaches only the 100 step: open
  // without the key, closed with it. 300 reaches the second step as well, which has no key and
  // lights the dot again.
  const struct {
    std::string_view record;
    bool lit;
  } cases[] = {
      {R"({"AccumulateAddGold":150,"RewardedIndexID":{}})", true},
      {R"({"AccumulateAddGold":150,"RewardedIndexID":{"100":2}})", false},
      {R"({"AccumulateAddGold":300,"RewardedIndexID":{"100":2}})", true},
  };
  for (const auto& c : cases) {
    // The table is dropped too and fetched again with the same end date, so the seen mark still
    // applies.
    root().AddGoldRewardManager_Step->ClearCache();
    Answer("AddGoldReward_Step_Handler.QueryRecord", c.record);
    home->RefreshRemind_AddGoldReward_Step();
    EXPECT_EQ(home->IsShowAddGoldReward_Step_Remind, c.lit) << c.record;
  }
}

TEST_F(LobbyEventRemindA, MonthCardsNeedNoQueryAndLightUntilTheirWindowIsOpened) {
  // Either switch 112 or the pair 113 and 26 brings up the plain card, but only the pair brings up
  // the Lv1 card. No seen mark exists yet, so each dot equals its button.
  const struct {
    std::vector<std::string_view> on;
    bool card;
    bool lv1;
  } cases[] = {{{"112"}, true, false}, {{"113", "26"}, true, true}, {{}, false, false}};
  for (const auto& c : cases) {
    // The ids come from a vector, which cannot be turned into the initializer_list that Switches
    // takes, so the bits are set here directly.
    BaseBitData bits;
    for (std::string_view id : c.on) bits.SetIndex(std::stoi(std::string(id)));
    game->AccountData()->VersionControlInfo = bits.GetBitString();
    home->RefreshRemind_MonthCard();
    home->RefreshRemind_MonthCard_IAP_Lv1();
    EXPECT_EQ(home->IsShowMonthCard_Button, c.card);
    EXPECT_EQ(home->IsShowMonthCard_Remind, c.card);
    EXPECT_EQ(home->IsShowMonthCard_IAP_Lv1_Button, c.lv1);
    EXPECT_EQ(home->IsShowMonthCard_IAP_Lv1_Remind, c.lv1);
  }
  Switches({"112", "27"});
  // The mark is set without an end date, so it is not tied to one run as the marks of the dated
  // events are.
  BusinessActivityRules::SetSeen(BusinessActivityRules::MonthCardCheckKey);
  home->RefreshRemind_MonthCard();
  home->RefreshRemind_MonthCard_IAP_Lv2();
  EXPECT_TRUE(home->IsShowMonthCard_Button);
  EXPECT_FALSE(home->IsShowMonthCard_Remind);
  EXPECT_TRUE(home->IsShowMonthCard_IAP_Lv2_Remind) << "each card has its own mark";
  // Holds for the whole test: no refresh above sent a request.
  EXPECT_TRUE(http->sent.empty());
}

TEST_F(LobbyEventRemindA, TheSweepRunsTheRefreshersInOrderAndThenFetchesTheSubscription) {
  Switches({"126", "517", "518", "127", "130", "131", "132", "175", "138", "133", "1003", "1004"});
  home->RefreshRemind_BusinessActivity();
  // Requests on other routes are filtered out below, so the sweep may send more in between without
  // failing the order check.
  const std::vector<std::string> mine = {"SignInHandler.QuerySignInData",
                                         "SignIn_MonthHandler.QueryTable",
                                         "AddGoldReward_A_Handler.QueryTable",
                                         "AddGoldReward_B_Handler.QueryTable",
                                         "AddGoldReward_C_Handler.QueryTable",
                                         "AddGoldReward_Step_Handler.QueryTable",
                                         "CostGoldRewardHandler.QueryTable",
                                         "NewAccountCostGoldRewardHandler.QueryTable",
                                         "SubscriptionHandler.QuerySubscription"};
  std::vector<std::string> seen;
  for (const auto& s : http->sent)
    if (std::find(mine.begin(), mine.end(), s.route) != mine.end()) seen.push_back(s.route);
  // The sign-in route is expected three times because its three variants share it; each of the
  // other routes comes once, in the order of the list.
  EXPECT_THAT(seen, ElementsAre(mine[0], mine[0], mine[0], mine[1], mine[2], mine[3], mine[4], mine[5], mine[6],
                                mine[7], mine[8]));
  std::vector<std::string> kinds;
  // The route cannot tell the sign-in variants apart, so their order is read from the TableType in
  // each request body.
  for (const auto& s : http->Routes("SignInHandler.QuerySignInData"))
    kinds.emplace_back(s.body.at("TableType").as_string());
  EXPECT_THAT(kinds, ElementsAre("NewAccount", "Activity", "Return"));
  // Calling back() on an empty list is undefined, so the test has to stop here if nothing was
  // sent.
  ASSERT_FALSE(http->sent.empty());
  EXPECT_EQ(http->sent.back().route, "SubscriptionHandler.QuerySubscription") << "after every refresher";
}

}  // namespace
