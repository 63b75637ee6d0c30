/*
 * Checks the entry and dot flags of further lobby events, with the emphasis on clock bounds,
 * stored seen marks and refused queries. Tests set the game clock, switches and route answers,
 * call a RefreshRemind method on the main screen and read the two flags it leaves. Many tests run
 * a table of cases against one screen, so flags and manager caches carry over from row to row.
 * Some rows depend on that, while others preset the flag or clear the cache first.
 */
#include "lobby/main/LobbyMainUIControl.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/WallClock.h"
#include "events/AddGoldContinueManager.h"
#include "events/LuckyCatManager.h"
#include "events/NewAccountLuckyCatManager.h"
#include "events/OnlineRewardManager.h"
#include "events/model/BusinessActivityRules.h"
#include "events/model/CarnivalData.h"
#include "events/model/GrowthPlanData.h"
#include "events/model/LuckyCatData.h"
#include "foundation/core/BaseBitData.h"
#include "foundation/core/TimeHelper.h"
#include "lobby/testing/LobbyFixture.h"
#include "quests/QuestManager.h"
#include "quests/model/QuestStaticData.h"
#include "startup/model/VersionControlManager.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <chrono>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Screen = LobbyMainUIControl;
using Flag = bool LobbyMainUIControl::*;

// The lobby with its main screen, the game clock at 2024-03-10 12:00 and
// the event managers answering through the recording client.
class LobbyEventRemindB : public lobby_testing::LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    // The clock is set before the game and lobby are built, so anything that reads the time while
    // they start already sees the fixed date.
    SetGameClock(0, 12, 0);
    Game();
    BuildLobby();
    // Accounts of 2 and of 30 days, as used below, lie on either side of these 7 days. A failed
    // assertion in SetUp also keeps the test body from running.
    ASSERT_TRUE(PublicVariableStaticData::InitStaticData("VARIABLE,VALUE,SValue\nCostGoldRewardDays,7,\n", true));
  }

  // These tables and the wall clock are shared by the whole process, so rows or a fixed time left
  // behind would reach the next test. All are reset here, whichever of them the test filled.
  void TearDown() override {
    GrowthPlanStaticData::s_GrowthPlanStaticDataList.clear();
    GrowthPlanStaticData::s_GrowthPlanStaticDataMap.clear();
    CarnivalQuestStaticData::ClearStaticData();
    QuestStaticData::ClearStaticData();
    PublicVariableStaticData::s_StaticDataMap.clear();
    engine::WallClock::UseSystemClock();
    LobbyTest::TearDown();
  }

  // The game clock (UTC+8) on 2024-03-(10 + inDay) at that time.
  static void SetGameClock(int inDay, int inHour, int inMinute, int inSecond = 0) {
    using namespace std::chrono;
    // The hour term may be negative, and the sum then falls on the day before in UTC: day 10 at
    // 0:00 becomes 19 March 16:00 UTC, which is 20 March 0:00 in the game.
    engine::WallClock::Set(engine::SysMillis(sys_days(2024y / March / 10) + days(inDay) + hours(inHour - 8) +
                                             minutes(inMinute) + seconds(inSecond)));
  }

  // Replaces the whole set of switches. Each id must be a number in text form, since std::stoi
  // throws on anything else.
  void Switches(std::initializer_list<std::string_view> inIDs) {
    BaseBitData bits;
    for (std::string_view id : inIDs) bits.SetIndex(std::stoi(std::string(id)));
    Game()->AccountData()->VersionControlInfo = bits.GetBitString();
  }

  void Answer(const std::string& inRoute, std::string_view inJson) {
    // Lifting an earlier refusal lets a route go from refused to answered within one test;
    // otherwise the stored error would remain beside the new reply.
    http->errors.erase(inRoute);
    http->replies[inRoute] = boost::json::parse(inJson).as_object();
  }
  // A reply stored earlier stays in place, but the error is what the caller gets, as the refused
  // steps below rely on.
  void Refuse(const std::string& inRoute) { http->errors[inRoute] = "Error NoData"; }
  std::size_t Sent(std::string_view inRoute) const { return http->Routes(inRoute).size(); }

  ::AccountInfo& Info() { return *Game()->AccountData()->Info; }
  ::AccountManager& Root() { return *Game()->AccountManager; }

  static DateTime Date(int inYear, int inMonth, int inDay) { return DateTime(inYear, inMonth, inDay, 0, 0, 0, 0); }
};

TEST_F(LobbyEventRemindB, FirstTopUpShowsItsEntryUntilTheRewardIsTaken) {
  Switches({VersionControlManager::FirstAddGold});
  constexpr const char* kRoute = "FirstAddGoldHandler.QueryFirstAddGoldRecord";
  // The order of the rows matters: the last one expects a lit dot only because the row before it
  // lit the dot and a taken reward leaves it alone.
  const struct {
    const char* record;
    bool seen;
    bool button;
    bool dot;
  } cases[] = {
      {R"({"Complated":false,"Rewarded":false})", false, true, true},
      {R"({"Complated":false,"Rewarded":false})", true, true, false},
      {R"({"Complated":true,"Rewarded":false})", true, true, true},
      // Taken: the entry goes, the dot keeps what it had.
      {R"({"Complated":true,"Rewarded":true})", true, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.record) + (c.seen ? " seen" : " unseen"));
    // Writing the preference directly lets a row take the mark back as well as set it; zero stands
    // for unseen.
    engine::PlayerPrefs::SetInt(BusinessActivityRules::FirstAddGoldCheckKey, c.seen ? 1 : 0);
    Answer(kRoute, c.record);
    // No cache is cleared between rows, so the refresher has to ask again each time to see the new
    // record.
    home->RefreshRemind_FirstAddGold();
    EXPECT_EQ(home->IsShowFirstAddGold_Button, c.button);
    EXPECT_EQ(home->IsShowFirstAddGold_Remind, c.dot);
  }

  // The last row left the button off, so it is raised here to show that the refresher clears it
  // before the query fails. The dot is still lit from the rows above.
  home->IsShowFirstAddGold_Button = true;
  Refuse(kRoute);
  home->RefreshRemind_FirstAddGold();
  EXPECT_FALSE(home->IsShowFirstAddGold_Button) << "cleared before asking";
  EXPECT_TRUE(home->IsShowFirstAddGold_Remind) << "a failed query lights nothing and clears nothing";

  Switches({});
  // Emptying the log makes the count below cover just the refresh with the switch off.
  http->sent.clear();
  home->IsShowFirstAddGold_Button = true;
  home->RefreshRemind_FirstAddGold();
  EXPECT_FALSE(home->IsShowFirstAddGold_Button);
  EXPECT_EQ(Sent(kRoute), 0u);
}

TEST_F(LobbyEventRemindB, GrowthPlanEntryAndDotFollowTheRecordAndTheSeenMark) {
  // The second field is the level a row needs: at level 5 the account can claim G1 (1) but not G2
  // (10).
  GrowthPlanStaticData::s_GrowthPlanStaticDataList = {GrowthPlanStaticData{"G1", 1, "", 0, ""},
                                                      GrowthPlanStaticData{"G2", 10, "", 0, ""}};
  Info().Level = 5;
  Switches({VersionControlManager::GrowthPlan});
  constexpr const char* kRoute = "GrowthPlanHandler.QueryRecord";
  // In an active plan the record outweighs the mark: with G1 open the dot is lit though seen, and
  // with just G2 left it is off though unseen. When the plan is inactive or the query is refused,
  // the dot is simply the reverse of the seen mark.
  const struct {
    const char* record;  // null: the query fails
    bool seen;
    bool button;
    bool dot;
  } cases[] = {
      {R"({"IsActive":true,"RewardedIDs":["G1","G2"]})", false, false, true},
      {R"({"IsActive":true,"RewardedIDs":[]})", true, true, true},
      // Only a row above the account's level is left.
      {R"({"IsActive":true,"RewardedIDs":["G1"]})", false, true, false},
      {R"({"IsActive":false,"RewardedIDs":[]})", false, true, true},
      {R"({"IsActive":false,"RewardedIDs":[]})", true, true, false},
      {nullptr, false, true, true},
      {nullptr, true, true, false},
  };
  for (const auto& c : cases) {
    // The null record is replaced by a word first, because building a std::string from a null
    // pointer is undefined.
    SCOPED_TRACE(std::string(c.record ? c.record : "refused") + (c.seen ? " seen" : " unseen"));
    engine::PlayerPrefs::SetInt(BusinessActivityRules::GrowthPlanCheckKey, c.seen ? 1 : 0);
    if (c.record)
      Answer(kRoute, c.record);
    else
      Refuse(kRoute);
    home->RefreshRemind_GrowthPlan();
    EXPECT_EQ(home->IsShowGrowthPlan_Button, c.button);
    EXPECT_EQ(home->IsShowGrowthPlan_Remind, c.dot);
  }

  // The last row left the button on, so the check below shows it being cleared.
  Switches({});
  home->RefreshRemind_GrowthPlan();
  EXPECT_FALSE(home->IsShowGrowthPlan_Button);
  EXPECT_FALSE(home->IsShowGrowthPlan_Remind);
}

constexpr const char* kLuckyCatTable =
    R"({"_id":"c1","StartTime":"2024/3/1 0:0:0","EndTime":"2024/3/20 0:0:0","Datas":[)"
    R"({"ID":"1","GoldCost":100},{"ID":"2","GoldCost":50},{"ID":"3","GoldCost":200}]})";

TEST_F(LobbyEventRemindB, LuckyCatDotLightsBeforeTheFirstDrawAndBetweenStepsTheDiamondsPay) {
  // Both draws are switched on, so the age of the account decides which one is used; thirty days
  // selects the normal draw.
  Info().CreateTime = TimeHelper::NowTime() - std::chrono::days(30);
  Switches({VersionControlManager::LuckyCat, VersionControlManager::LuckyCat_NewAccount});
  Answer("LuckyCatHandler.QueryTable", kLuckyCatTable);
  // The date equals the table's EndTime, so this run counts as seen and the dot is left to the
  // record and the diamonds.
  BusinessActivityRules::SetSeen(VersionControlManager::LuckyCat, Date(2024, 3, 20));
  // StepID is the last step drawn and the price is that of the step after it: after 1 the dot
  // needs 50, after 2 it needs 200. After 3 no step is left, so 100000 does not help. An empty or
  // unknown id lights the dot even with no gold.
  const struct {
    const char* step;
    int gold;
    bool dot;
  } cases[] = {
      {"", 0, true},      {"3", 100000, false}, {"1", 49, false}, {"1", 50, true},
      {"2", 199, false},  {"2", 200, true},     {"9", 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("step '") + c.step + "' gold " + std::to_string(c.gold));
    // The previous row's record is cached, so it has to go before the new StepID can be read.
    Root().LuckyCatManager->ClearCache();
    Answer("LuckyCatHandler.QueryRecord", std::string(R"({"TableID":"c1","StepID":")") + c.step + R"("})");
    Info().SetGold(c.gold);
    home->IsShowLuckyCat_Remind = !c.dot;
    home->RefreshRemind_LuckyCat();
    EXPECT_TRUE(home->IsShowLuckyCat_Button);
    EXPECT_EQ(home->IsShowLuckyCat_Remind, c.dot);
  }
  EXPECT_EQ(Sent("NewAccountLuckyCatHandler.QueryTable"), 0u) << "an old account draws the normal run";

  // A table without steps leaves the dot alone.
  home->IsShowLuckyCat_Remind = true;
  // Called directly with empty values: with no steps to compare, the method returns without
  // writing the flag.
  home->ProcesskLuckyCatRemind(LuckyCatTable{}, LuckyCatRecord{});
  EXPECT_TRUE(home->IsShowLuckyCat_Remind);
}

TEST_F(LobbyEventRemindB, LuckyCatRunsWithANewEndDateAreUnseenButTheNewAccountMarkHasNoDate) {
  Switches({VersionControlManager::LuckyCat, VersionControlManager::LuckyCat_NewAccount});
  // Every step drawn: once seen, the dot stays off.
  Answer("LuckyCatHandler.QueryRecord", R"({"TableID":"t","StepID":"3"})");
  Answer("NewAccountLuckyCatHandler.QueryRecord", R"({"TableID":"t","StepID":"3"})");
  // Gives both draws the same table with a chosen end date and empties both managers, since either
  // may still hold the table with the previous date.
  auto table = [this](const char* inEnd) {
    const std::string text = std::string(R"({"_id":"t","EndTime":")") + inEnd +
                             R"(","Datas":[{"ID":"1","GoldCost":1},{"ID":"3","GoldCost":1}]})";
    Answer("LuckyCatHandler.QueryTable", text);
    Answer("NewAccountLuckyCatHandler.QueryTable", text);
    Root().LuckyCatManager->ClearCache();
    Root().NewAccountLuckyCatManager->ClearCache();
  };
  BusinessActivityRules::SetSeen(VersionControlManager::LuckyCat, Date(2024, 3, 20));

  Info().CreateTime = TimeHelper::NowTime() - std::chrono::days(30);
  table("2024/3/20 0:0:0");
  home->RefreshRemind_LuckyCat();
  EXPECT_FALSE(home->IsShowLuckyCat_Remind) << "the run seen";
  // No step is left to draw, so only the end date, which no longer matches the mark for 20 March,
  // can light the dot.
  table("2024/3/25 0:0:0");
  home->RefreshRemind_LuckyCat();
  EXPECT_TRUE(home->IsShowLuckyCat_Remind) << "a new run is unseen again";

  // At two days old the account gets the new-account draw, whose table was already replaced by the
  // last call to the helper.
  Info().CreateTime = TimeHelper::NowTime() - std::chrono::days(2);
  home->RefreshRemind_LuckyCat();
  EXPECT_TRUE(home->IsShowLuckyCat_Remind) << "the new-account draw, never opened";
  // The mark is set without a date, which is why both end dates in the loop count as seen.
  BusinessActivityRules::SetSeen(VersionControlManager::LuckyCat_NewAccount);
  for (const char* end : {"2024/3/25 0:0:0", "2024/4/30 0:0:0"}) {
    table(end);
    home->RefreshRemind_LuckyCat();
    EXPECT_TRUE(home->IsShowLuckyCat_Button) << end;
    EXPECT_FALSE(home->IsShowLuckyCat_Remind) << end << ": its mark holds for every run";
  }
  // The unseen refresh asked for no record, and each of the two seen ones asked once because the
  // helper had emptied the cache: 0 + 1 + 1.
  EXPECT_EQ(Sent("NewAccountLuckyCatHandler.QueryRecord"), 2u);
}

TEST_F(LobbyEventRemindB, LuckyCatOutsideItsWindowClearsOnlyTheEntry) {
  Switches({VersionControlManager::LuckyCat});
  // The run ends at exactly the time the clock shows, 12:00 on 10 March, so an inclusive bound
  // would still show the entry.
  Answer("LuckyCatHandler.QueryTable", R"({"_id":"c1","StartTime":"2024/3/1 0:0:0","EndTime":"2024/3/10 12:0:0",)"
                                       R"("Datas":[{"ID":"1","GoldCost":1}]})");
  home->IsShowLuckyCat_Button = true;
  home->IsShowLuckyCat_Remind = true;
  home->RefreshRemind_LuckyCat();
  EXPECT_FALSE(home->IsShowLuckyCat_Button) << "the end bound is exclusive";
  EXPECT_TRUE(home->IsShowLuckyCat_Remind);
  EXPECT_EQ(Sent("LuckyCatHandler.QueryRecord"), 0u);
}

// Quests 501 (day 3) and 502 (day 1) of the carnival run "V", and 503 of
// that version without a carnival row; all three finished, none rewarded.
TEST_F(LobbyEventRemindB, CarnivalQuestsCountFromTheirDayOfTheRun) {
  // Each quest row has a target value of 10, which the quests made below meet exactly, so they
  // count as finished.
  ASSERT_TRUE(QuestStaticData::InitStaticData(
      "ID,MainType,TypeString,SortValue,Type,Value,Value2,GuideCondition_Stage,Condition,PreTasks,Title,Info,Days,Icon,"
      "Drop,VersionControl\n"
      "501,2,T,1,1,10,0,,>=,0,A,B,1,I,9601,V\n"
      "502,2,T,1,1,10,0,,>=,0,A,B,1,I,9601,V\n"
      "503,2,T,1,1,10,0,,>=,0,A,B,1,I,9601,V\n",
      true));
  ASSERT_TRUE(CarnivalQuestStaticData::InitStaticData(
      "VersionControl,QuestID,Day,Tab,ToogleName,Sort\nV,501,3,1,Tab1,1\nV,502,1,1,Tab1,2\n", true));
  Switches({VersionControlManager::Carnival, VersionControlManager::Carnival_NewAccount});
  // The run starts at 0:00 on the fixture's date, so a day offset of 0 in the cases is day 1 of
  // the run. Both variants are checked against this one answer.
  Answer("CarnivalHandler.QueryTable",
         R"({"_id":"t1","QuestVersionID":"V","StartTime":"2024/3/10 0:0:0","EndTime":"2024/3/20 0:0:0"})");
  auto quest = [](int32_t inID, bool inRewarded) {
    QuestData made;
    made.StaticID = inID;
    made.Value = 10;
    made.Rewarded = inRewarded;
    return made;
  };
  const struct {
    Flag button;
    Flag dot;
    void (Screen::*refresh)();
  } variants[] = {
      {&Screen::IsShowCarnival_Button, &Screen::IsShowCarnival_Remind, &Screen::RefreshRemind_Carnival},
      {&Screen::IsShowCarnivalNewAccount_Button, &Screen::IsShowCarnivalNewAccount_Remind,
       &Screen::RefreshRemind_CarnivalNewAccount},
  };
  // Quest 501 belongs to day 3, so it stays dark at offsets 0 and 1 and lights at 2, while 502
  // lights at 0. Rewarded quests do not count, and neither does 503 at offset 5, as it has no
  // carnival row.
  const struct {
    int day;
    std::vector<QuestData> quests;
    bool dot;
  } cases[] = {
      {0, {quest(501, false)}, false},
      {1, {quest(501, false)}, false},
      {2, {quest(501, false)}, true},
      {0, {quest(502, false)}, true},
      {5, {quest(501, true), quest(502, true)}, false},
      {5, {quest(503, false)}, false},
  };
  for (const auto& v : variants) {
    for (const auto& c : cases) {
      SCOPED_TRACE("day " + std::to_string(c.day + 1) + ", first quest " + std::to_string(c.quests[0].StaticID));
      SetGameClock(c.day, 12, 0);
      // The quests are put straight into the manager, with no request for them in this test.
      Root().QuestManager->Quests = c.quests;
      (home->*v.refresh)();
      EXPECT_TRUE(home->*v.button);
      EXPECT_EQ(home->*v.dot, c.dot);
    }
    // Offset 10 at midnight equals the table's EndTime, so the end bound is exclusive here as
    // well.
    SetGameClock(10, 0, 0);  // the end of the run: the window has closed
    (home->*v.refresh)();
    EXPECT_FALSE(home->*v.button);
    EXPECT_FALSE(home->*v.dot);
  }
}

TEST_F(LobbyEventRemindB, OnlineRewardDotLightsWhenTheStepsWaitIsOverUntilEveryStepIsTaken) {
  Switches({VersionControlManager::OnlineReward, VersionControlManager::OnlineReward_NewAccount});
  const struct {
    const char* tables;
    const char* record;
    Flag button;
    Flag dot;
    void (Screen::*refresh)();
  } variants[] = {
      {"OnlineRewardHandler.QueryTables", "OnlineRewardHandler.QueryRecord", &Screen::IsShowOnlineReward_Button,
       &Screen::IsShowOnlineReward_Remind, &Screen::RefreshRemind_OnlineReward},
      {"OnlineRewardHandler.QueryTables_NewAccount", "OnlineRewardHandler.QueryRecord_NewAccount",
       &Screen::IsShowOnlineReward_NewAccount_Button, &Screen::IsShowOnlineReward_NewAccount_Remind,
       &Screen::RefreshRemind_OnlineReward_NewAccount},
  };
  for (const auto& v : variants) {
    SCOPED_TRACE(v.tables);
    // Both variants go through the same manager and their tables share the id "o1", so records
    // from the first must not be left for the second.
    Root().OnlineRewardManager->OnlineRewardRecordMap.clear();
    // The first variant leaves the clock at 12:10, so it is turned back before the second starts.
    SetGameClock(0, 12, 0);
    Answer(v.tables, R"({"TableList":[{"_id":"o1","EndTime":"2024/3/20 0:0:0","LoginRewards":[{},{}]}]})");
    // One of the two login rewards is taken and the wait for the next ends at 12:10, ten minutes
    // after the clock.
    Answer(v.record, R"({"TableID":"o1","RewardTimes":1,"StepEndTime":"2024/3/10 12:10:0"})");
    (home->*v.refresh)();
    EXPECT_TRUE(home->*v.button);
    EXPECT_FALSE(home->*v.dot);
    // One second short of the end the dot must still be off. No answer changes between these
    // refreshes, so the clock alone turns it on.
    SetGameClock(0, 12, 9, 59);
    (home->*v.refresh)();
    EXPECT_FALSE(home->*v.dot);
    SetGameClock(0, 12, 10);
    (home->*v.refresh)();
    EXPECT_TRUE(home->*v.dot) << "at the step's end time";

    // The kept record has to go before the new count is read; 2 equals the number of login
    // rewards, so the entry disappears even though the wait is over.
    Root().OnlineRewardManager->OnlineRewardRecordMap.clear();
    Answer(v.record, R"({"TableID":"o1","RewardTimes":2,"StepEndTime":"2024/3/10 12:10:0"})");
    (home->*v.refresh)();
    EXPECT_FALSE(home->*v.button) << "every step taken";
    EXPECT_FALSE(home->*v.dot);
  }
}

TEST_F(LobbyEventRemindB, ShareDotLightsOnlyOnceTheNextShareTimeIsPast) {
  Switches({VersionControlManager::ShareVerID});
  constexpr const char* kRoute = "FBShareHandler.QueryAccountFBShareData";
  // The next share time equals the clock. Unlike the online reward, which lights at its end time,
  // this dot needs the time to be past, so it comes on one second later.
  Answer(kRoute, R"({"AID":"a","NextTime":"2024/3/10 12:0:0"})");
  home->RefreshRemind_FBShare();
  EXPECT_TRUE(home->IsFBShare_Button);
  EXPECT_FALSE(home->IsShowFBShare_Remind) << "now equals the next time";
  SetGameClock(0, 12, 0, 1);
  home->RefreshRemind_FBShare();
  EXPECT_TRUE(home->IsShowFBShare_Remind);

  // Both flags are on at this point, so a refusal is shown to clear the dot as well as the entry,
  // where the first top-up keeps its dot.
  Refuse(kRoute);
  home->RefreshRemind_FBShare();
  EXPECT_FALSE(home->IsFBShare_Button);
  EXPECT_FALSE(home->IsShowFBShare_Remind);
}

TEST_F(LobbyEventRemindB, SlotMachineRankingAndConsecutiveTopUpDotsWhileUnseenThenByTheirRecords) {
  Switches({VersionControlManager::LittleMaryVersionID_1, VersionControlManager::AddGoldRank,
            VersionControlManager::AddGoldContinue});
  constexpr const char* kWindow = R"("StartTime":"2024/3/1 0:0:0","EndTime":"2024/3/20 0:0:0")";
  Answer("LittleMaryHandler.QueryTable", std::string(R"({"_id":"m1",)") + kWindow + "}");
  Answer("AddGoldRankHandler.QueryTable", std::string(R"({"_id":"r1",)") + kWindow + "}");
  // The setting asks for 60 gold on each of two days, so one day is not enough, however much it
  // holds.
  Answer("AddGoldContinueHandler.QueryTable",
         std::string(R"({"_id":"c1",)") + kWindow + R"(,"Settings":[{"ID":"d1","TargetGold":60,"Day":2}]})");
  Answer("LittleMaryHandler.QueryRecord", R"({"TodayPlayTimes":1})");
  // In DayOfGolds the key is a day and the value its amount, so this is one day that just reaches
  // the target of 60. The key merely happens to be the same number.
  Answer("AddGoldContinueHandler.QueryRecord", R"({"TableID":"c1","DayOfGolds":{"60":60}})");
  // The records hold nothing to claim and no free play, so the dots expected below come from the
  // runs being unseen.
  home->RefreshRemind_LittleMary();
  home->RefreshRemind_AddGoldRank();
  home->RefreshRemind_AddGoldContinue();
  for (Flag flag : {&Screen::IsShowLittleMary_Button, &Screen::IsShowLittleMary_Remind,
                    &Screen::IsShowAddGoldRank_Button, &Screen::IsShowAddGoldRank_Remind,
                    &Screen::IsShowAddGoldContinue_Button, &Screen::IsShowAddGoldContinue_Remind})
    EXPECT_TRUE(home->*flag) << "unseen runs";

  // The date is the end shared by all three tables, so each mark matches its run and the dots go
  // over to the records.
  for (std::string_view id :
       {VersionControlManager::LittleMaryVersionID_1, VersionControlManager::AddGoldRank,
        VersionControlManager::AddGoldContinue})
    BusinessActivityRules::SetSeen(id, Date(2024, 3, 20));
  home->RefreshRemind_LittleMary();
  home->RefreshRemind_AddGoldRank();
  home->RefreshRemind_AddGoldContinue();
  EXPECT_FALSE(home->IsShowLittleMary_Remind) << "today's free play is used";
  EXPECT_FALSE(home->IsShowAddGoldRank_Remind) << "the ranking has a dot only while unseen";
  EXPECT_FALSE(home->IsShowAddGoldContinue_Remind) << "one day of two reached";

  Answer("LittleMaryHandler.QueryRecord", R"({"TodayPlayTimes":0})");
  // The top-up manager keeps its record and has to be cleared to read the new one. The play count
  // above takes effect without that, so it is asked for on each refresh.
  Root().AddGoldContinueManager->ClearCache();
  // Days 60 and 61 hold 60 and 80, both at or above the target, which makes the two days the
  // setting wants.
  Answer("AddGoldContinueHandler.QueryRecord", R"({"TableID":"c1","DayOfGolds":{"60":60,"61":80}})");
  home->RefreshRemind_LittleMary();
  home->RefreshRemind_AddGoldContinue();
  EXPECT_TRUE(home->IsShowLittleMary_Remind);
  EXPECT_TRUE(home->IsShowAddGoldContinue_Remind) << "two days reached: claimable";
  EXPECT_TRUE(home->IsShowAddGoldContinue_Button);

  // A refused table clears the entry and the dot the refresh cleared first.
  Refuse("LittleMaryHandler.QueryTable");
  // Both flags are still on from the refreshes above, so the two checks show them being cleared.
  home->RefreshRemind_LittleMary();
  EXPECT_FALSE(home->IsShowLittleMary_Button);
  EXPECT_FALSE(home->IsShowLittleMary_Remind);
}

}  // namespace
