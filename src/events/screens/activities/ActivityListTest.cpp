/*
 * Drives the activity lists, their tiles and reminder dots, the world boss window and the abyss
 * window against small in-memory tables. Canned HTTP replies and a fake room layer take the place
 * of the servers, and a settable wall clock decides what time the game believes it is. The base
 * fixture fills the shared static state, and the two window fixtures add their own player, tables
 * and replies on top of it. Windows load asynchronously, so a test opens one, pumps frames until
 * it arrives, then reads its widgets, the recorded requests or the recorded room calls.
 */
#include "events/screens/activities/AbyssPanel.h"
#include "events/screens/activities/ActivityPanel.h"
#include "events/screens/activities/ActivityRemindUI.h"
#include "events/screens/activities/WorldBossPanel.h"

#include "battle/stage/StageControl.h"
#include "engine/ui/Selectable.h"
#include "events/AbyssManager.h"
#include "events/ActivityManager.h"
#include "events/WorldBossManager.h"
#include "events/model/ActivityGroupSetting.h"
#include "events/model/ActivityStaticData.h"
#include "events/model/GuildBossRewardStaticData.h"
#include "events/model/WorldBossData.h"
#include "events/screens/activities/ActivityScreens.h"
#include "events/screens/activities/DayActivityPanel.h"
#include "foundation/core/TimeHelper.h"
#include "foundation/ui/MessageBoxControl.h"
#include "items/testing/ItemUIFixture.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "net/ConnectionUI.h"
#include "online/MatchRoomManager.h"
#include "online/pvp/PVPRoomLayer.h"
#include "online/rooms/OnlineRooms.h"
#include "online/screens/aipvp/AIPVPPanel.h"
#include "online/screens/pvp/KingRewardInfoPanel.h"
#include "online/screens/pvp/PVPKingPanel.h"
#include "online/screens/pvp/PVPScreens.h"
#include "online/screens/rooms/ActivityUIControl.h"
#include "startup/AccountManager.h"
#include "tables/catalogue/EnergyCostStaticData.h"
#include "tables/catalogue/SceneStaticData.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

// A room server that connects and lets the test say when the room is
// entered or the connection drops.
class FakeRoomLayer : public PVPRoomLayer {
 public:
  void DestroyRoom() override { hasLobby = false; }
  bool Connect(const GNET::MatchRoom::EndPointData&, std::shared_ptr<GNET::ILobbyControlContext>,
               std::function<void(bool)> inConnected) override {
    hasLobby = true;
    // The answer comes inside the call itself, so a match task finds the lobby connected without
    // waiting a frame.
    if (inConnected) inConnected(true);
    return true;
  }
  bool HasLobby() const override { return hasLobby; }
  // Kept rather than called, so that a test can drop the connection at a moment of its choosing by
  // running disconnect itself.
  void SetDisconnectCallback(std::function<void()> inCallback) override { disconnect = std::move(inCallback); }
  void CreateRoom(const std::string& inSceneID) override { calls.push_back("create " + inSceneID); }
  bool IsInLobbyRoom() const override { return inRoom; }
  void StartRoom() override { calls.push_back("start"); }

  bool hasLobby = false;
  // Nothing in the fake sets this; a test flips it by hand to play the moment the server lets the
  // player into the room.
  bool inRoom = false;
  // Creations and starts in the order they came, so one comparison checks the stage, the order and
  // that nothing was sent twice.
  std::vector<std::string> calls;
  std::function<void()> disconnect;
};

// The activity table, its stages and the account's records, with the two
// list windows and the world boss window on the game's templates.
class ActivityListTest : public item_testing::ItemUITest {
 protected:
  void SetUp() override {
    ItemUITest::SetUp();
    // The rows differ in what the tests need: 201 has two attempts, 205 is unlimited but waits for
    // stage 101, 401 has opening hours, 701 is the world boss, and 801 has InPanelList 0 and is
    // absent from the expected online list.
    ASSERT_TRUE(ActivityStaticData::InitStaticData(
        "ID,Group,Type,Count,PreScene,InPanelList,OpenTime,CanPVE\n"
        "201,8,Element,2,,1,,\n"
        "202,2,Holiday,0,,1,,\n"
        "205,4,Holiday,-1,101,1,,\n"
        "401,51,NetPVP,5,,1,14-15,\n"
        "403,51,1V1PVP,5,,1,,\n"
        "701,7,WBoss,2,,1,,1\n"
        "801,52,NetPVE,-1,,0,,1\n",
        true));
    ASSERT_TRUE(ActivityStaticData::OnStaticDataLoaded());
    // Stage 101 is the one row 205 waits for. Stage 7001 names activity 701, which is the link
    // from a held boss to the attempts and daily entry of its activity.
    ASSERT_TRUE(SceneStaticData::InitStaticData(
        "ID,Name,SceneType,Activity,MinLevel,Energy\n101,S_101,1,,1,6\n7001,S_7001,13,701,12,5\n", true));
    OnlineRooms::RegisterTypes();
    PVPScreens::RegisterTypes();
    ActivityScreens::RegisterTypes();
    // The {0} lets a test see which stage name was filled in. Keys without a text here show up as
    // the key itself, which is what many expectations below compare with.
    UseTexts({{"UI_Activity_SceneLimit", "Clear {0}"}});
    GameControl* game = GameControl::Instance();
    game->StageControl = game->gameObject()->AddComponent<StageControl>();
    // The fixture keeps its own reference beside the installed one, so tests can read the calls
    // and change the state of the layer the windows use.
    room = std::make_shared<FakeRoomLayer>();
    PVPRoomLayer::Install(room);
    // The query limit is static and outlives a window, so a value left by an earlier test could
    // hold back the first query of this one.
    WorldBossPanel::NextQueryTime = 0;
  }
  // Undoes the static state that SetUp and the tests leave behind, with the base fixture last
  // because it was set up first. The re-openers must go too: one test expects an exact number of
  // them.
  void TearDown() override {
    PVPRoomLayer::Install(nullptr);
    LobbyToolBar::SaveLoadActions().clear();
    GuildBossRewardStaticData::ClearStaticData();
    SceneStaticData::ResetForTests();
    ActivityStaticData::ResetForTests();
    ItemUITest::TearDown();
  }
  // The cast is unchecked and relies on the item fixture having installed the recording client as
  // the default one.
  static app_testing::RecordingHttpClient& Http() {
    return static_cast<app_testing::RecordingHttpClient&>(*AccountManager::DefaultHttpClient);
  }
  static ::AccountManager& Root() { return *GameControl::Instance()->AccountManager; }
  // Rotations that put nothing out of play: every row runs.
  static void RotationsArrived() {
    // The list window only asks whether a container is there, so an empty one is enough to make
    // its rows appear.
    Root().ActivityManager->ActivityGroupSettingContainer = std::make_shared<ActivityGroupSettingContainer>();
  }
  // Appends a record and does not look for an existing one, so call it once per activity. A test
  // that wants another count afterwards edits the last record instead.
  static void Used(const std::string& inID, int inCount) {
    ActivityData& record = Account().ActivityDatas.emplace_back();
    record.Activity = inID;
    record.Count = inCount;
  }
  // The game clock at that time of day (on a fixed day).
  static void ClockAt(int inHour, int inMinute, int inSecond) {
    const DateTime game(2024, 3, 5, inHour, inMinute, inSecond, 0, DateTimeKind::Utc);
    // The wall clock runs in UTC while the tests speak in game time, so the offset is taken off
    // here. With an offset of 8 hours, 13:59:30 in the game would be set as 05:59:30 UTC.
    engine::WallClock::Set((game - std::chrono::hours(TimeHelper::TimeZoneUtcOffset)).ToSysTime());
  }

  // Waits for the callback, which ShowPanel runs after the rows are refreshed, then gives the
  // cells two frames to settle. Both lists live under the same canvas, so the right window is
  // picked by its flag; null means that none was found.
  ActivityPanel* OpenList(bool isNet) {
    bool shown = false;
    ActivityPanel::ShowPanel(isNet, [&] { shown = true; });
    EXPECT_TRUE(Until([&] { return shown; }));
    Frames(2);
    ActivityPanel* found = nullptr;
    for (ActivityPanel* panel : CanvasControl::Instance()->gameObject()->GetComponentsInChildren<ActivityPanel>(false))
      if (panel->IsNetActivity == isNet) found = panel;
    return found;
  }
  static std::vector<ActivityUIControl*> Tiles(ActivityPanel& inPanel) {
    std::vector<ActivityUIControl*> shown;
    // Cells that have no row assigned are skipped, so callers can read the row of each returned
    // tile without a null check.
    for (ActivityUIControl* tile : inPanel.CenterScrollRect->gameObject()->GetComponentsInChildren<ActivityUIControl>(false))
      if (tile->ActivityStaticData()) shown.push_back(tile);
    return shown;
  }
  static ActivityUIControl* TileOf(ActivityPanel& inPanel, std::string_view inID) {
    for (ActivityUIControl* tile : Tiles(inPanel))
      if (tile->ActivityStaticData()->ID == inID) return tile;
    // Null when no shown tile carries that ID; callers assert on it before use.
    return nullptr;
  }

  std::shared_ptr<FakeRoomLayer> room;
};

TEST_F(ActivityListTest, TheListCentresOnTheSecondTileBelowFiveRowsAndOnTheThirdFromFive) {
  struct Case {
    int rows;
    int centred;
  };
  for (const Case& c : {Case{3, 1}, Case{6, 2}}) {
    std::string table = "ID,Group,Type,InPanelList\n";
    // The groups are 10, 11 and so on, all of two digits, so their text order matches the order of
    // the IDs and the index in the case points at the expected row.
    for (int i = 0; i < c.rows; ++i) table += std::to_string(300 + i) + "," + std::to_string(10 + i) + ",Holiday,1\n";
    // The old rows are replaced here, so the pointers the window took from them are of no use
    // until OpenList refreshes the same window with the new table.
    ASSERT_TRUE(ActivityStaticData::InitStaticData(table, true));
    RotationsArrived();
    ActivityPanel* panel = OpenList(false);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->AllActivitys.size(), static_cast<size_t>(c.rows));
    // Counting the marked tiles catches two marks at once as well as none, which checking just the
    // expected tile would miss.
    int selected = 0;
    for (ActivityUIControl* tile : Tiles(*panel)) {
      if (!Shown(tile->Select)) continue;
      ++selected;
      EXPECT_EQ(tile->ActivityStaticData(), panel->AllActivitys[c.centred]) << c.rows << " rows";
      EXPECT_FALSE(Shown(tile->Mask));
    }
    EXPECT_EQ(selected, 1) << c.rows << " rows";
  }
}

TEST_F(ActivityListTest, TheListsShowTheirRowsInGroupTextOrderOnceTheRotationsHaveArrived) {
  // Opened before the rotations on purpose: the window must come up with its title and no tiles
  // rather than fail.
  ActivityPanel* early = OpenList(true);
  ASSERT_NE(early, nullptr);
  EXPECT_TRUE(early->AllActivitys.empty()) << "no rotations yet: no tiles";
  EXPECT_TRUE(Shown(early->NetText));
  EXPECT_FALSE(Shown(early->ActivityText));

  RotationsArrived();
  ActivityPanel* online = OpenList(true);
  ASSERT_EQ(online, early) << "one window per list, rebuilt when opened again";
  std::vector<std::string> ids;
  for (const ActivityStaticData* row : online->AllActivitys) ids.push_back(row->ID);
  EXPECT_EQ(ids, (std::vector<std::string>{"403", "701"})) << "the duel row always; group 51 before 7";
  // Cells are renamed after the group of their row, and other code can find a tile by that path,
  // so the name is checked as well as the row.
  EXPECT_NE(online->CenterScrollRect->gameObject()->transform()->Find("Content/ActivityGroup_51"), nullptr);

  ActivityPanel* solo = OpenList(false);
  ASSERT_NE(solo, nullptr);
  EXPECT_NE(solo, online) << "the two lists are two windows";
  EXPECT_TRUE(Shown(solo->ActivityText));
  EXPECT_FALSE(Shown(solo->NetText));
  EXPECT_FALSE(solo->AllActivitys.empty());
  // The list was opened three times in this test, twice online and once solo, and opening the same
  // window again still adds an entry.
  EXPECT_EQ(LobbyToolBar::SaveLoadActions().size(), 3u) << "a re-opener per show";
}

TEST_F(ActivityListTest, APressedTileTakesTheCentreUnlessItIsLocked) {
  RotationsArrived();
  ActivityPanel* panel = OpenList(false);
  ASSERT_NE(panel, nullptr);
  // Reads the centre from the selection marks and not from the scroll position, so it also covers
  // the step that moves the marks.
  auto centred = [&]() -> const ActivityStaticData* {
    for (ActivityUIControl* tile : Tiles(*panel))
      if (Shown(tile->Select)) return tile->ActivityStaticData();
    return nullptr;
  };
  auto press = [&](std::string_view inID) {
    ActivityUIControl* tile = TileOf(*panel, inID);
    // An ASSERT in a lambda leaves just the lambda, so after a missing tile the test itself goes
    // on to the next check.
    ASSERT_NE(tile, nullptr) << inID;
    // The listeners only: the template's own call opens the mode's window.
    tile->GetComponent<engine::Button>()->onClick.Invoke(nullptr);
    Frames(2);
  };
  ASSERT_NE(centred(), nullptr);
  // By group text 202 (group 2) comes before 205 (group 4), and with fewer than five rows the list
  // starts at index 1, which is 205.
  ASSERT_EQ(centred()->ID, "205") << "three rows: the second, the locked one, starts in the centre";
  // Two presses in a row matter: the first one refills the list and reuses its cells, so the
  // second shows that a reused cell acts for the row it holds now.
  for (const char* id : {"201", "202"}) {
    press(id);
    ASSERT_NE(centred(), nullptr);
    EXPECT_EQ(centred()->ID, id) << "the same cells answer each press";
  }
  // Row 205 still waits for stage 101, so its lock is showing and the press must leave 202, the
  // last one chosen, in the centre.
  press("205");
  ASSERT_NE(centred(), nullptr);
  EXPECT_EQ(centred()->ID, "202") << "a locked tile keeps the list where it is";
}

TEST_F(ActivityListTest, ARowWithAnUnclearedStageIsLockedWithTheStageNameAndIgnoresItsButton) {
  RotationsArrived();
  ActivityPanel* panel = OpenList(false);
  ASSERT_NE(panel, nullptr);
  ActivityUIControl* locked = TileOf(*panel, "205");
  ASSERT_NE(locked, nullptr);
  EXPECT_TRUE(Shown(locked->LockObject));
  EXPECT_EQ(locked->LockTitle->text, "Clear S_101") << "the stage's name";
  // Time has to pass first, so that the reminder had its chance to light the dot and the check
  // below means something.
  StepFor(0.2f);
  EXPECT_FALSE(Shown(locked->Remind->Remind)) << "no dot under the lock";
  locked->OnEnterActivity();
  // The window would load asynchronously, so a few frames are given for it to appear before its
  // absence is checked.
  Frames(5);
  EXPECT_FALSE(DayActivityPanel::IsShow());

  ActivityUIControl* open = TileOf(*panel, "202");
  ASSERT_NE(open, nullptr);
  EXPECT_FALSE(Shown(open->LockObject));
  open->OnEnterActivity();
  EXPECT_TRUE(Until([] { return DayActivityPanel::IsShow(); })) << "a trial row opens its trial window";
}

// The AI battle's row writes its type with a leading blank; its tile opens
// the AI battle window, not a trial window with no stage.
TEST_F(ActivityListTest, TheAIBattleTileOpensTheAIBattleWindowThoughItsTypeCarriesABlank) {
  // The blank before AIPVP is the point of this table; tidying it away would leave the test with
  // nothing to prove.
  ASSERT_TRUE(ActivityStaticData::InitStaticData(
      "ID,Group,Type,Count,PreScene,InPanelList,OpenTime,CanPVE\n402,51, AIPVP,5,,1,,\n", true));
  ASSERT_TRUE(ActivityStaticData::OnStaticDataLoaded());
  AIPVP::AIPVPPanel::RegisterTypes();
  RotationsArrived();
  ActivityPanel* panel = OpenList(false);
  ASSERT_NE(panel, nullptr);
  ActivityUIControl* tile = TileOf(*panel, "402");
  ASSERT_NE(tile, nullptr);
  tile->OnEnterActivity();
  EXPECT_TRUE(Until([] { return AIPVP::AIPVPWindow::IsShow(); }));
  EXPECT_FALSE(DayActivityPanel::IsShow());
}

TEST_F(ActivityListTest, AReminderFollowsTheRulesOfItsRow) {
  // A record for stage 101 with stars lifts the lock from row 205, so the checks that follow
  // depend on attempts and daily entry alone.
  SceneData& cleared = Account().Scenes.emplace_back();
  cleared.SceneID = "101";
  cleared.StarString = "100";
  const ActivityStaticData& counted = *ActivityStaticData::GetStaticData("201");
  // One of two attempts is used and the entry for today is set as well, which shows that for a
  // counted row the attempts decide and not the entry.
  Used("201", 1);
  StageControl::SetEnterAcitivityToday("201");
  EXPECT_TRUE(ActivityRemindUI::CheckNeedRemind(counted)) << "an attempt left, though entered today";
  Account().ActivityDatas.back().Count = 2;
  EXPECT_FALSE(ActivityRemindUI::CheckNeedRemind(counted)) << "both attempts used";

  // Count is -1 here, so there are no attempts to count and the dot depends on whether the row was
  // entered today.
  const ActivityStaticData& once = *ActivityStaticData::GetStaticData("205");
  EXPECT_TRUE(ActivityRemindUI::CheckNeedRemind(once)) << "unlimited, stage cleared, not entered today";
  StageControl::SetEnterAcitivityToday("205");
  EXPECT_FALSE(ActivityRemindUI::CheckNeedRemind(once));
  Account().Scenes.clear();
  EXPECT_FALSE(ActivityRemindUI::CheckNeedRemind(once)) << "a stage not cleared";

  const ActivityStaticData& boss = *ActivityStaticData::GetStaticData("701");
  EXPECT_FALSE(ActivityRemindUI::CheckNeedRemind(boss)) << "no boss copy held";
  // The boss is built from stage 7001, whose Activity column leads back to 701. Without a held
  // boss the row has no dot, whatever its attempts.
  Root().WorldBossManager->SetWorldBossData(std::make_shared<WorldBossData>(*SceneStaticData::GetStaticData("7001")));
  EXPECT_TRUE(ActivityRemindUI::CheckNeedRemind(boss));
  StageControl::SetEnterAcitivityToday("701");
  EXPECT_FALSE(ActivityRemindUI::CheckNeedRemind(boss)) << "the boss stage's activity entered today";
}

TEST_F(ActivityListTest, AnHourlyRowOutsideItsHoursHasNoDotAndItsTileCountsDownToTheNextHour) {
  ActivityStaticData& king = *ActivityStaticData::GetStaticData("401");
  // Changes the shared table row, which TearDown resets. A count of 0 does not mean that no
  // attempts are left: the same row does want its dot at the end, once its hours have begun.
  king.Count = 0;
  // Thirty seconds before the row opens at 14:00, so the tile has to count down to the opening and
  // reads 0:0:30.
  ClockAt(13, 59, 30);
  EXPECT_FALSE(ActivityRemindUI::CheckNeedRemind(king)) << "outside 14-15";
  RotationsArrived();
  ActivityPanel* panel = OpenList(false);
  ASSERT_NE(panel, nullptr);
  ActivityUIControl* tile = TileOf(*panel, "401");
  ASSERT_NE(tile, nullptr);
  Step(0.1f);
  EXPECT_TRUE(Shown(tile->BeginTimeObject));
  EXPECT_FALSE(Shown(tile->CloseTimeObject));
  EXPECT_EQ(tile->TimeTile->text, "UI_PVP_NextPlayCountDown");
  EXPECT_EQ(tile->BeginTime->text, "0:0:30");
  // Carries the clock about half a second past 14:00. The range 14-15 includes the whole hour 15
  // and so closes at 16:00, which leaves just under two hours, cut to 1:59:59.
  StepFor(30.5f, 0.25f);
  EXPECT_FALSE(Shown(tile->BeginTimeObject));
  EXPECT_TRUE(Shown(tile->CloseTimeObject));
  EXPECT_EQ(tile->CloseTime->text, "1:59:59");
  EXPECT_TRUE(ActivityRemindUI::CheckNeedRemind(king));

  // A row without opening hours has nothing to count down to, so neither of the two time groups
  // may show.
  ActivityUIControl* allDay = TileOf(*panel, "202");
  ASSERT_NE(allDay, nullptr);
  EXPECT_EQ(allDay->TimeTile->text, "UI_PVP_TimeTitle");
  EXPECT_FALSE(Shown(allDay->BeginTimeObject) || Shown(allDay->CloseTimeObject));
}

// Needs no fixture, since the formatting is a static function of the span alone.
TEST(ActivityTileTime, CountdownsAreWholeHoursMinutesAndSecondsWithoutLeadingZeros) {
  using namespace std::chrono;
  struct Case {
    DateTime::Ticks span;
    const char* text;
  };
  // Hours are not turned into days, so 26 hours stay 26. Part seconds are cut and not rounded, so
  // 999 ms give 0:0:0, and a span already past shows zero instead of negative numbers.
  for (const Case& c : {Case{hours(1) + minutes(5) + seconds(9), "1:5:9"}, Case{hours(26), "26:0:0"},
                        Case{seconds(30), "0:0:30"}, Case{milliseconds(999), "0:0:0"}, Case{-seconds(5), "0:0:0"}})
    EXPECT_EQ(ActivityUIControl::GetLastTime(c.span), c.text);
}

TEST_F(ActivityListTest, TheLobbyButtonDotWatchesItsWholeListOnceTheRotationsArriveAndChecksEachMinute) {
  engine::GameObject* button = engine::GameObject::Create("Button");
  button->transform()->SetParent(CanvasControl::Instance()->transform(), false);
  engine::GameObject* dot = engine::GameObject::Create("Dot");
  // The dot is a child of the button, so hiding it leaves the object that carries the reminder
  // active and still updating.
  dot->transform()->SetParent(button->transform(), false);
  auto* remind = button->AddComponent<ActivityRemindUI>();
  remind->RemindActivityType = ActivityRemindUI::ERemindActivityType::NetActivity;
  remind->Remind = dot->AddComponent<engine::Image>();
  dot->SetActive(false);
  // Long enough for the reminder to run, but without rotations it has no list to watch yet.
  StepFor(0.3f);
  EXPECT_TRUE(remind->CheckActivitys.empty());
  RotationsArrived();
  // Row 701 wants no dot without a held boss, so this makes both watched rows count at first.
  Root().WorldBossManager->SetWorldBossData(std::make_shared<WorldBossData>(*SceneStaticData::GetStaticData("7001")));
  StepFor(0.3f);
  EXPECT_EQ(remind->CheckActivitys, (std::vector<std::string>{"403", "701"}));
  EXPECT_TRUE(dot->activeSelf());
  // Both rows have to be silenced, 403 by using its five attempts and 701 by its entry today,
  // because one row left over would keep the dot lit.
  Used("403", 5);
  StageControl::SetEnterAcitivityToday("701");
  // Half a minute after the last check the dot still shows the old answer. The next 31 seconds
  // take it past the full minute, so the new check puts it out.
  StepFor(30);
  EXPECT_TRUE(dot->activeSelf()) << "checked once a minute";
  StepFor(31, 0.25f);
  EXPECT_FALSE(dot->activeSelf());
}

// ---- world boss window

class WorldBossWindowTest : public ActivityListTest {
 protected:
  void SetUp() override {
    ActivityListTest::SetUp();
    Account().Info->_id = "me";
    Account().Info->FightValue = 100;
    ASSERT_TRUE(EnergyCostStaticData::InitStaticData("ID,CostTimes,Cost\n5,1,5\n", true));
    Reply(false, R"([{"AID": "x", "Name": "Xan", "Rank": 1, "Damage": 900, "MaxDamage": 500},
                    {"AID": "y", "Name": "Yul", "Rank": 2, "Damage": 300, "MaxDamage": 300}])");
  }
  // The energy table belongs to this fixture alone, so it is emptied here before the shared tables
  // are reset.
  void TearDown() override {
    EnergyCostStaticData::s_StaticDataMap.clear();
    ActivityListTest::TearDown();
  }
  // Sets what the server answers from now on, replacing the earlier answer. The damages go into
  // the body as they are, so they must be a JSON array. The default end time is the midnight after
  // the fixed day of ClockAt.
  static void Reply(bool isDead, const std::string& inDamages, const std::string& inEndTime = "2024/3/6 0:0:0") {
    Http().replies["WorldBossHandler.QueryWorldBossData"] =
        boost::json::parse(R"({"Info": {"Scene": "7001", "IsDead": )" + std::string(isDead ? "true" : "false") +
                           R"(, "EndTime": ")" + inEndTime + R"("}, "Damages": )" + inDamages + "}")
            .as_object();
  }
  static int Queries() { return static_cast<int>(Http().Routes("WorldBossHandler.QueryWorldBossData").size()); }
  // Shows the window and waits for it to load, then activates it by hand. Calling it again after
  // hiding the window counts as a new show, which is what the query tests rely on.
  WorldBossPanel* Open() {
    WorldBossPanel* found = nullptr;
    // The lobby's tool bar shows the window; there is none here.
    WorldBossPanel::ShowPanel([&](WorldBossPanel* panel) {
      found = panel;
      if (panel) panel->gameObject()->SetActive(true);
    });
    EXPECT_TRUE(Until([&] { return found != nullptr; }));
    Frames(2);
    return found;
  }
};

TEST_F(WorldBossWindowTest, TwoShowsWithinThirtySecondsSendOneQueryAndTheLoginArmsTheLimit) {
  ClockAt(12, 0, 0);
  WorldBossPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(Queries(), 1);
  ASSERT_TRUE(panel->WorldBossData());
  // Hidden before the wait, so that the next Open is a second show and not a call on a window
  // already open.
  panel->gameObject()->SetActive(false);
  StepFor(20, 0.25f);
  Open();
  EXPECT_EQ(Queries(), 1) << "redrawn from the held copy";
  EXPECT_EQ(panel->RankDataList().size(), 2u);
  panel->gameObject()->SetActive(false);
  // Together with the 20 seconds before, 31 have passed since the first query, just over the limit
  // of 30, so this show asks the server again.
  StepFor(11, 0.25f);
  Open();
  EXPECT_EQ(Queries(), 2);

  panel->gameObject()->SetActive(false);
  // The limit must have run out before it is armed again; otherwise the missing query could be due
  // to the earlier one and would prove nothing about the arming.
  StepFor(31, 0.25f);
  WorldBossPanel::SetNextQueryTime();
  Open();
  EXPECT_EQ(Queries(), 2) << "armed at login";
}

TEST_F(WorldBossWindowTest, JustAfterMidnightTheWatchAsksOnceForTheNewBossEvenInsideTheLimit) {
  ClockAt(23, 59, 0);
  WorldBossPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(Queries(), 1);
  // The clock now stands about five seconds before midnight, with the boss of the day not yet
  // over.
  StepFor(55, 0.25f);
  EXPECT_EQ(Queries(), 1) << "before midnight the boss of the day is shown";
  Reply(false, "[]", "2024/3/7 0:0:0");
  // Arms the limit on purpose: the query seen after midnight can then come from the watch alone,
  // as an ordinary show would be held back.
  WorldBossPanel::SetNextQueryTime();
  StepFor(10, 0.25f);
  EXPECT_EQ(Queries(), 2) << "one query for the reborn boss, inside the limit";
  EXPECT_FALSE(panel->BossReBornCheck);
  Root().WorldBossManager->SetWorldBossData(std::make_shared<WorldBossData>(*panel->WorldBossData()));
  // Puts a boss in place that has already ended, so the condition for asking is met again. That no
  // third query follows shows that the spent check holds it back and not the new end time.
  Root().WorldBossManager->WorldBossData()->Info.EndTime = DateTime(2024, 3, 6);
  StepFor(60, 0.25f);
  EXPECT_EQ(Queries(), 2) << "only once per window";
}

TEST_F(WorldBossWindowTest, TheWindowShowsAttemptsEnergyAndTheOwnLine) {
  struct Case {
    const char* name;
    int energy;
    int used;
    bool dead;
    bool energyGroup, startClickable, blocked;
    const char* startText;
    const char* status;
  };
  // The order of the cases matters, because they share one window. The dead boss leaves the start
  // button alone, so it is still blocked from the "no attempts" case just before.
  for (const Case& c : {Case{"fresh", 5, 0, false, true, true, false, "UI_WorldBossEnterScene", "UI_Activity_TimeEnd"},
                        Case{"free", 0, 0, false, false, true, false, "UI_WorldBossEnterScene", "UI_Activity_TimeEnd"},
                        Case{"no attempts", 5, 2, false, true, false, true, "UI_WorldBossEnterScene",
                             "UI_Activity_TimeEnd"},
                        // A dead boss changes only the texts: the start stays as it was.
                        Case{"dead", 5, 0, true, true, false, true, "UI_WorldBossClose", "UI_Activity_TimeRebirth"}}) {
    SCOPED_TRACE(c.name);
    SceneStaticData::GetStaticData("7001")->Energy = c.energy;
    // Records of the case before are dropped, since Used appends and the counts would otherwise
    // pile up.
    Account().ActivityDatas.clear();
    if (c.used) Used("701", c.used);
    Reply(c.dead, R"([{"AID": "x", "Name": "Xan", "Rank": 1, "Damage": 900}])");
    // Lifts the query limit, so that each case is drawn from its own reply and not from the copy
    // held since the one before.
    WorldBossPanel::NextQueryTime = 0;
    WorldBossPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Shown(panel->EnergyGameObject), c.energyGroup);
    EXPECT_EQ(panel->StartButton->interactable, c.startClickable);
    EXPECT_EQ(Shown(panel->BlockStartButton), c.blocked);
    if (c.blocked) {
      EXPECT_EQ(panel->NeedEnergyText2->text, "5");
    }
    // Row 701 allows two attempts, so an unused boss reads "2 / 2" and one with both used reads "0
    // / 2".
    EXPECT_EQ(panel->JoinCountText->text, std::to_string(2 - c.used) + " / 2");
    EXPECT_EQ(panel->StartText->text, c.startText);
    EXPECT_EQ(panel->StatusTipText->text, c.status);
    EXPECT_EQ(panel->RankText->text, "-") << "no entry of the player: the blank stays";
    EXPECT_EQ(panel->MyKingPlayerInfoUI->Name->text, "Xan") << "the own line shows the last entry";
    panel->gameObject()->SetActive(false);
  }
}

TEST_F(WorldBossWindowTest, ThePlayersEntryFillsTheTotalsAndColoursItsRankingRow) {
  // The first damage is above 2147483647, the largest signed 32-bit value, so a narrower number on
  // the way from the reply to the text would show.
  Reply(false, R"([{"AID": "x", "Name": "Xan", "Rank": 1, "Damage": 2500000000},
                  {"AID": "me", "Name": "Me", "Rank": 2, "Damage": 400, "MaxDamage": 250},
                  {"AID": "y", "Name": "Yul", "Rank": 3, "Damage": 100}])");
  WorldBossPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->MyRank, 2);
  EXPECT_EQ(panel->RankText->text, "2");
  EXPECT_EQ(panel->DamageTotalText->text, "400");
  EXPECT_EQ(panel->DamageMaxText->text, "250");
  EXPECT_EQ(panel->MyKingPlayerInfoUI->Name->text, "Me");
  EXPECT_EQ(panel->MyKingPlayerInfoUI->Score->text, "400");
  // Counted over the whole ranking, so a second coloured row, or a leader listed twice or not at
  // all, fails the test.
  int coloured = 0;
  int top = 0;
  for (KingPlayerInfoUI* row : panel->RankingScrollView->gameObject()->GetComponentsInChildren<KingPlayerInfoUI>(false)) {
    if (row->Name->color == engine::Color(0.6f, 0.4f, 0.0f, 1.0f)) {
      ++coloured;
      EXPECT_EQ(row->Name->text, "Me");
    }
    if (row->Name->text == "Xan") {
      ++top;
      EXPECT_EQ(row->Score->text, "2500000000") << "a damage past 32 bits shows whole";
    }
  }
  EXPECT_EQ(coloured, 1);
  EXPECT_EQ(top, 1);
}

TEST_F(WorldBossWindowTest, NoRoomServerOrADropBeforeTheStartEndsTheMatchWithTheDisconnectBox) {
  WorldBossPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  Http().errors["MatchRoomHandler.GetServerIP"] = "NoServer";
  panel->StartCoroutine(panel->ProcessMatch());
  Frames(3);
  EXPECT_FALSE(ConnectionUI::IsShow());
  EXPECT_EQ(OpenBoxTexts(), std::vector<std::string>{"UI_Room_Disconnect"});
  EXPECT_FALSE(room->hasLobby);
  // The first box is closed by hand, because the same text is expected again below and a box left
  // open would be counted with the new one.
  for (MessageBoxControl* box : CanvasControl::TopCanva()->gameObject()->GetComponentsInChildren<MessageBoxControl>(false))
    box->gameObject()->SetActive(false);

  Http().errors.clear();
  Http().replies["MatchRoomHandler.GetServerIP"] = {{"ID", ""}, {"IP", "127.0.0.1"}, {"Port", 1}};
  panel->StartCoroutine(panel->ProcessMatch());
  Frames(3);
  EXPECT_EQ(room->calls, std::vector<std::string>{"create 7001"});
  ASSERT_TRUE(room->disconnect);
  // The drop comes after the room was created but before it was entered. Entering it afterwards is
  // what a task still running would be waiting for, so the missing start shows that the task has
  // ended.
  room->disconnect();
  room->inRoom = true;
  Frames(3);
  EXPECT_FALSE(ConnectionUI::IsShow());
  EXPECT_EQ(OpenBoxTexts(), std::vector<std::string>{"UI_Room_Disconnect"});
  EXPECT_EQ(room->calls, std::vector<std::string>{"create 7001"}) << "the stopped task never starts the room";

  room->calls.clear();
  // The room must not count as entered yet, or the last run could start at once and would not show
  // that it waits.
  room->inRoom = false;
  panel->StartCoroutine(panel->ProcessMatch());
  Frames(3);
  room->inRoom = true;
  Frames(2);
  EXPECT_EQ(room->calls, (std::vector<std::string>{"create 7001", "start"}));
}

TEST_F(WorldBossWindowTest, TheRewardTableListsTheBossStagesBandsWithThePlayersMarked) {
  // Rank is the last place of a band, so the rows for stage 7001 cover place 1, places 2 to 3 and
  // places 4 to 10. The row for 5001 belongs to another stage and must not be listed.
  ASSERT_TRUE(GuildBossRewardStaticData::InitStaticData(
      "Rank,Scene,DropID_OnTime,DropID_NoOnTime,RankDisplay\n1,7001,,,R1\n3,7001,,,R3\n10,7001,,,R10\n1,5001,,,G1\n", true));
  Reply(false, R"([{"AID": "me", "Name": "Me", "Rank": 2, "Damage": 400}])");
  WorldBossPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  panel->OnReward();
  KingRewardInfoPanel* table = nullptr;
  // The table loads on its own after the button, so the canvas is searched again on each try until
  // it turns up.
  ASSERT_TRUE(Until([&] {
    for (KingRewardInfoPanel* found : CanvasControl::Instance()->gameObject()->GetComponentsInChildren<KingRewardInfoPanel>(false))
      table = found;
    return table != nullptr;
  }));
  Frames(2);
  EXPECT_EQ(table->RewardType, KingRewardInfoPanel::ERewardType::WorldBoss);
  ASSERT_EQ(table->KingRewardItemInfoList.size(), 3u) << "the boss stage's bands only";
  std::vector<std::string> ranks;
  std::vector<bool> marks;
  for (const KingRewardItemInfo& row : table->KingRewardItemInfoList) {
    ranks.push_back(row.RankInfo);
    marks.push_back(row.IsSelect);
  }
  EXPECT_EQ(ranks, (std::vector<std::string>{"R1", "R3", "R10"})) << "best places first";
  EXPECT_EQ(marks, (std::vector<bool>{false, true, false})) << "rank 2 is in the band 2-3";
}

// ---- abyss window

class AbyssWindowTest : public ActivityListTest {
 protected:
  void SetUp() override {
    ActivityListTest::SetUp();
    Account().Info->_id = "me";
    std::string scenes = "ID,Name,ClassID,SceneType\n";
    // Five layers of three stages each. The ID is 9000 plus ten times the layer plus the stage, so
    // layer 0 has 9001 to 9003 and layer 4 has 9041 to 9043, with the layer in ClassID.
    for (int layer = 0; layer < 5; ++layer)
      for (int stage = 1; stage <= 3; ++stage)
        scenes += std::to_string(9000 + layer * 10 + stage) + ",S_" + std::to_string(9000 + layer * 10 + stage) + "," +
                  std::to_string(layer) + ",17\n";
    ASSERT_TRUE(SceneStaticData::InitStaticData(scenes, true));
    UseTexts({{"UI_WorldBossLastHP", "HP {0}"}});
  }
  // The rival x stands at level 2 in each answer, so the level given for "me" decides who comes
  // first.
  static void Reply(int inLastLevel, int inBossDamage) {
    Http().replies["AbyssHandler.QueryAbyssData"] =
        boost::json::parse(R"({"Datas": [{"AID": "x", "Name": "Xan", "LastSceneLv": 2, "LastPassTime": "2024/3/5 9:0:0"},
                                         {"AID": "me", "Name": "Me", "LastSceneLv": )" +
                           std::to_string(inLastLevel) + R"(, "BossDamage": )" + std::to_string(inBossDamage) + "}]}")
            .as_object();
  }
  AbyssPanel* Open() {
    AbyssPanel* found = nullptr;
    AbyssPanel::ShowPanel([&](AbyssPanel* panel) {
      found = panel;
      if (panel) panel->gameObject()->SetActive(true);
    });
    EXPECT_TRUE(Until([&] { return found != nullptr; }));
    Frames(2);
    return found;
  }
};

TEST_F(AbyssWindowTest, TheWindowShowsTheNextStageTheBossHPLeftAndEnterOnlyBelowTheLastLevel) {
  struct Case {
    int lastLevel, bossDamage;
    const char* card;
    float bar;
    const char* damage;
    bool enter;
  };
  // Levels count from 0 and -1 means none passed. After -1 the next stage is 9001 and after 1 it
  // is 9003. Level 29 lies past the layer's last stage, so the card stays on 9003 and the enter
  // button goes. Damage is in percent: 37 leaves 63, a bar of 0.63.
  for (const Case& c : {Case{-1, 37, "9001", 0.63f, "HP 63%", true}, Case{1, 0, "9003", 1.0f, "HP 100%", true},
                        Case{29, 10, "9003", 0.9f, "HP 90%", false}}) {
    SCOPED_TRACE(c.lastLevel);
    Reply(c.lastLevel, c.bossDamage);
    AbyssPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->DayActivitySceneUI->SceneStaticData(), nullptr);
    EXPECT_EQ(panel->DayActivitySceneUI->SceneStaticData()->ID, c.card);
    EXPECT_NEAR(panel->ValueBar->fillAmount, c.bar, 1e-5);
    EXPECT_EQ(panel->Damage->text, c.damage);
    EXPECT_EQ(Shown(panel->EnterButton), c.enter);
    std::vector<std::string> rows;
    // A stage name such as S_9003 is six characters long, so the cut keeps the name and drops what
    // follows it. A player without a passed stage gives an empty text, hence the blank at the end
    // of "2 Me ".
    for (AbyssPlayerInfoUI* row : panel->PlayerScrollView->gameObject()->GetComponentsInChildren<AbyssPlayerInfoUI>(false))
      rows.push_back(row->Rank->text + " " + row->Name->text + " " + row->LastLevelInfo->text.substr(0, 6));
    const std::vector<std::string> sorted = c.lastLevel > 2 ? std::vector<std::string>{"1 Me S_9003", "2 Xan S_9003"}
                                            : c.lastLevel < 0 ? std::vector<std::string>{"1 Xan S_9003", "2 Me "}
                                                              : std::vector<std::string>{"1 Xan S_9003", "2 Me S_9002"};
    EXPECT_EQ(rows, sorted) << "by progress, each with its last stage (none before the first)";
    panel->gameObject()->SetActive(false);
  }
  room->calls.clear();
  AbyssPanel* panel = Open();
  // The answer still holds level 29 from the last case. The handler is called directly, since the
  // hidden button could not be pressed, and it must refuse by itself.
  panel->OnEnterScene();
  Frames(3);
  EXPECT_TRUE(room->calls.empty()) << "the layer's last stage is passed: entering does nothing";
}

TEST_F(AbyssWindowTest, EachPlayerIsMarkedUpDownOrStayingForNextWeek) {
  struct Case {
    int layer, rank, lastLevel, index;
  };
  // Index 0 is up, 1 is down and 2 is staying. Rank 16 goes down from layer 3 but stays in layer
  // 0. The cases sample the rule and do not pin the exact ranks where it changes.
  for (const Case& c : {Case{3, 6, 20, 0}, Case{3, 16, 20, 1}, Case{3, 10, 12, 2}, Case{0, 16, 5, 2}}) {
    AbyssPlayerData player;
    player.Layer = c.layer;
    player.LastSceneLv = c.lastLevel;
    EXPECT_EQ(AbyssPlayerInfoUI::UpDownIndex(player, c.rank), c.index)
        << "layer " << c.layer << " rank " << c.rank << " level " << c.lastLevel;
  }
}

TEST_F(AbyssWindowTest, NoRoomServerEndsTheMatchWithTheDisconnectBoxAndAStartedRoomStarts) {
  // Level 0 is passed, so the card shows the second stage, 9002, and that is the room expected at
  // the end.
  Reply(0, 0);
  AbyssPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  Http().errors["MatchRoomHandler.GetServerIP"] = "NoServer";
  panel->StartCoroutine(panel->ProcessMatch());
  Frames(3);
  EXPECT_FALSE(ConnectionUI::IsShow());
  EXPECT_EQ(OpenBoxTexts(), std::vector<std::string>{"UI_Room_Disconnect"});
  Http().errors.clear();
  Http().replies["MatchRoomHandler.GetServerIP"] = {{"ID", ""}, {"IP", "127.0.0.1"}, {"Port", 1}};
  // Entered in advance, so the task finds its wait already over and goes from creating to starting
  // within the three frames.
  room->inRoom = true;
  panel->StartCoroutine(panel->ProcessMatch());
  Frames(3);
  EXPECT_EQ(room->calls, (std::vector<std::string>{"create 9002", "start"})) << "the card's stage";
}

}  // namespace
