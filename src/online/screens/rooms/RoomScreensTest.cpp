/*
 * Drives the creation panel, the room list, the lobby panel and the number pad through their own
 * handlers, and checks the requests, boxes and panel state that result. Matchmaking is answered by
 * a recording client; tests that need a connection add a room server in this process, or one that
 * holds connections without answering. A test opens a panel, runs frames until the canvas has it,
 * then presses toggles or calls handlers. The wall clock is set by hand, so a test with sockets
 * moves time on through Wait.
 */
#include "online/screens/rooms/CreateNetScenePanel.h"
#include "online/screens/rooms/NetLobbyPanel.h"
#include "online/screens/rooms/NetRoomListPanel.h"

#include "RoomServer.h"
#include "battle/stage/StageEntryServices.h"
#include "engine/runtime/WallClock.h"
#include "events/ActivityManager.h"
#include "events/model/ActivityGroupSetting.h"
#include "events/model/ActivityStaticData.h"
#include "foundation/core/TextSource.h"
#include "foundation/ui/MessageBoxControl.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "net/ConnectionUI.h"
#include "online/rooms/RoomAttemptWatch.h"
#include "online/rooms/testing/BrokenRoomServer.h"
#include "online/rooms/testing/RoomFixture.h"
#include "online/screens/rooms/ActivityUIControl.h"
#include "online/screens/rooms/PVELobbyControlContext.h"
#include "online/screens/rooms/PVENetMessageBox.h"
#include "testing/RoomPeer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

namespace json = boost::json;
using namespace std::chrono_literals;

// Two running co-op activities: "A1" with the single stage "S1" (fight value
// 5) and "A3" with "T1", "T2", "T3" (10, 20, 30; paid extra attempts at 10
// and 20 diamonds); each allows three attempts a day. Matchmaking answers
// from the recording client.
class RoomScreensTest : public room_testing::RoomTest {
 protected:
  // The base fixture comes first, because the account and the game changed below belong to it.
  void SetUp() override {
    RoomTest::SetUp();
    // A1 leaves ResetCosts blank, so it has no paid attempt to offer, while A3 has two. The tests
    // on used-up attempts rest on this difference.
    ASSERT_TRUE(ActivityStaticData::InitStaticData(
        "ID,Type,CanPVE,Count,ResetCosts,Name\nA1,NetPVE,1,3,,Act_A1\nA3,NetPVE,1,3,10-20,Act_A3\n", true));
    // The Activity column ties a stage to its activity. X1 leaves it blank, so the activity lists
    // do not offer it and a test reaches it by id; its picture is a path with folder steps instead
    // of a plain name.
    ASSERT_TRUE(SceneStaticData::InitStaticData(
        "ID,Name,LevelName,SceneType,MinLevel,MaxLevel,Energy,Activity,IsAllCharacter,MinFightValue,PeopleCan,"
        "BossPicture,DropID\n"
        "S1,S_1,battle_forest,5,1,1,0,A1,1,5,4,Boss_Golem,\n"
        "T1,T_1,battle_forest,5,1,1,0,A3,1,10,4,,\n"
        "T2,T_2,battle_forest,5,1,1,0,A3,1,20,4,,\n"
        "T3,T_3,battle_forest,5,1,1,0,A3,1,30,4,,\n"
        "X1,X_1,battle_forest,5,1,1,0,,1,30,4,../../UI/Icon/Role_1,\n",
        true));
    // Feature switches as a signed-in account has them; none is on.
    Account().VersionControlInfo = "AA==";
    // RunningCoopActivities gives nothing while this container is null, and the activity columns
    // would stay empty.
    Game()->AccountManager->ActivityManager->ActivityGroupSettingContainer =
        std::make_shared<ActivityGroupSettingContainer>();
    // A fixed start keeps the day's attempts and the waits independent of when the tests run.
    engine::WallClock::Set(engine::SysMillis(std::chrono::sys_days(std::chrono::year(2026) / 1 / 5)));
    rec = std::make_shared<app_testing::RecordingHttpClient>();
    // From here on matchmaking requests land in rec->sent, and a test sets the outcome by route in
    // rec->replies or rec->errors.
    Game()->AccountManager->HttpManager->HttpClient = rec;
    // The list is shared between tests, so it is emptied before and after each one; a count of 1
    // then means one entry made by the test itself.
    LobbyToolBar::SaveLoadActions().clear();
  }
  void TearDown() override {
    LobbyToolBar::SaveLoadActions().clear();
    // Only some tests start a server. The connection is destroyed and given a frame before the
    // server stops, so that the client side ends first.
    if (rooms) {
      if (RoomNetworkManager::Instance()) RoomNetworkManager::DestoryInstance();
      Frames(1);
      rooms->Stop();
    }
    // The clock is global; left as it is, later tests would run on the fixed time.
    engine::WallClock::UseSystemClock();
    RoomTest::TearDown();
    ActivityStaticData::ResetForTests();
  }

  // Fetches the panel from its canvas by name. The callback writes into a local variable, so it
  // has to come within the two frames run here; otherwise the result is null, which callers check.
  template <class Panel>
  Panel* Shown() {
    Panel* found = nullptr;
    CanvasControl* canvas = UIPanel<Panel>::Canvas();
    canvas->GetPanelAsync<Panel>(std::string(Panel::Name), [&found](Panel* panel) { found = panel; });
    Frames(2);
    return found;
  }
  static const SceneStaticData* Scene(const std::string& inID) { return SceneStaticData::GetStaticData(inID); }
  static const ActivityStaticData* Activity(const std::string& inID) { return ActivityStaticData::GetStaticData(inID); }

  // The order is that of the shown cells, so an index here is a row's place in the column. A cell
  // without a toggle gives null, which OnStates reports as off.
  static std::vector<engine::Toggle*> Toggles(engine::RecyclingScrollList* inList) {
    std::vector<engine::Toggle*> out;
    for (engine::Transform* cell : inList->ShownCells()) out.push_back(cell->gameObject()->GetComponent<engine::Toggle>());
    return out;
  }
  static std::vector<bool> OnStates(engine::RecyclingScrollList* inList) {
    std::vector<bool> out;
    for (engine::Toggle* toggle : Toggles(inList)) out.push_back(toggle && toggle->isOn());
    return out;
  }
  // A body's text value; "" when absent.
  static std::string Text(const json::object& inBody, std::string_view inKey) {
    // A value that is not text also gives "", so a check against "" does not tell an empty field
    // from a missing one.
    const json::value* value = inBody.if_contains(inKey);
    return value && value->is_string() ? std::string(value->as_string()) : std::string();
  }
  // The frames' clock runs on by inTime; between frames the room server's
  // and the socket's threads get real time, which a loaded machine can
  // otherwise keep from them until every frame has run.
  void Wait(std::chrono::milliseconds inTime) {
    // The wall clock and the frame time move by the same 100 ms, so timers on either agree.
    // Wait(3s) runs 30 frames and sleeps at least 600 ms of real time; a rest below 100 ms still
    // takes a whole step, so 250 ms runs three.
    for (auto left = inTime; left > 0ms; left -= 100ms) {
      engine::WallClock::Advance(100ms);
      rt().RunFrames(1, 0.1f);
      std::this_thread::sleep_for(20ms);
    }
  }
  // A room server of our own, with the room connection object's template as
  // the game ships it.
  void ServeRooms() {
    // The template must be in the content folder before a panel tries to make the room connection
    // object.
    ShipRoomTemplate();
    roomserver::Settings settings;
    // The server is given the client's own version, so the two agree on it.
    settings.Version = RoomNetworkManager::RoomServerVersion();
    rooms = std::make_unique<roomserver::RoomServer>(settings);
    // Port 0 lets the system choose a free port; EndPoint reads the real one back from the server.
    ASSERT_GT(rooms->Start(0), 0);
  }
  // The room connection object's template, as the game ships it.
  void ShipRoomTemplate() {
    std::filesystem::copy(std::filesystem::path(GAME_SOURCE_DIR) / "content" / "GNet", root_ / "content" / "GNet",
                          std::filesystem::copy_options::recursive);
  }
  // The room lobby on stage S1 for an account of fight value 100, with no
  // room connection object of the fixture's left.
  NetLobbyPanel* OpenLobbyOnS1() {
    // The fixture's own lobby is let go before the connection is destroyed, and a frame runs so
    // that it is gone when the panel opens.
    lobby.reset();
    RoomNetworkManager::DestoryInstance();
    Frames(1);
    // 100 lies above the stages' needs of 5 to 30, so the fight value does not stand in the way of
    // entry.
    Account().Info->FightValue = 100;
    NetLobbyPanel::ShowPanel();
    Frames(3);
    NetLobbyPanel* panel = Shown<NetLobbyPanel>();
    // Replaces the stage that the panel picked for itself, so that the requests concern S1
    // whatever the account has cleared.
    if (panel) panel->SceneInfoPanel->SetDisplayScene("S1");
    return panel;
  }
  // The answer matchmaking gives for a room server. An empty id offers no room. It reads the port
  // from rooms, so the server has to be started first.
  json::object EndPoint(const std::string& inRoomID) const {
    return {{"ID", inRoomID}, {"IP", "127.0.0.1"}, {"Port", rooms->port()}};
  }

  std::shared_ptr<app_testing::RecordingHttpClient> rec;
  std::unique_ptr<roomserver::RoomServer> rooms;
};

// Scenes are compared by address. This works because the panel hands back the very row that
// GetStaticData returns.
struct Answer {
  const SceneStaticData* scene;
  bool autoMatch;
  bool operator==(const Answer&) const = default;
};

// A row without an id stands for all activities. It matches neither A1 nor A3, so both toggles
// start off and the stage column is empty.
TEST_F(RoomScreensTest, TheCreationPanelStartsEmptyForTheAllActivitiesRowAndPicksAnActivitysFirstStage) {
  ActivityStaticData all;
  std::vector<Answer> answers;
  CreateNetScenePanel::ShowPanel(&all, nullptr, [&](const SceneStaticData* s, bool a) { answers.push_back({s, a}); });
  Frames(3);
  CreateNetScenePanel* panel = Shown<CreateNetScenePanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(OnStates(panel->ActivityLoopScrollRect.get()), (std::vector<bool>{false, false}));
  EXPECT_EQ(panel->SceneLoopScrollRect->totalCount, 0);
  // With no stage chosen the press is ignored and the panel stays open, which lets the same
  // opening go on below.
  panel->OnCreate();
  Frames(2);
  EXPECT_TRUE(answers.empty()) << "no stage, no answer";

  // Row 1 is A3. Switching it on fills the stage column and chooses T1, the first of its three
  // stages.
  Toggles(panel->ActivityLoopScrollRect.get())[1]->SetIsOn(true);
  EXPECT_EQ(panel->NowActivity, Activity("A3"));
  EXPECT_EQ(panel->NowScene, Scene("T1"));
  EXPECT_EQ(OnStates(panel->ActivityLoopScrollRect.get()), (std::vector<bool>{false, true}));
  EXPECT_EQ(OnStates(panel->SceneLoopScrollRect.get()), (std::vector<bool>{true, false, false}));
  // The panel has to switch the toggle back on, since one stage stays chosen once an activity is.
  Toggles(panel->SceneLoopScrollRect.get())[0]->SetIsOn(false);
  EXPECT_EQ(OnStates(panel->SceneLoopScrollRect.get()), (std::vector<bool>{true, false, false}))
      << "switching the chosen stage off keeps it";
  EXPECT_EQ(panel->NowScene, Scene("T1"));
  // Closing answers with no stage. It is the only answer, which also shows that the earlier
  // OnCreate gave none.
  panel->ClosePanel();
  EXPECT_EQ(answers, (std::vector<Answer>{{nullptr, false}}));
}

// Covers three ways out: a refused create, which leaves the panel open and unanswered, a create
// that answers and hides it, and a close on a second opening.
TEST_F(RoomScreensTest, TheCreationPanelAnswersExactlyOncePerOpening) {
  std::vector<Answer> answers;
  auto record = [&](const SceneStaticData* s, bool a) { answers.push_back({s, a}); };

  CreateNetScenePanel::ShowPanel(Activity("A3"), Scene("T2"), record);
  Frames(3);
  CreateNetScenePanel* panel = Shown<CreateNetScenePanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(OnStates(panel->SceneLoopScrollRect.get()), (std::vector<bool>{false, true, false}));
  // Set straight on the field, because the stage column offers only rows that have an id.
  SceneStaticData blank;
  panel->NowScene = &blank;
  panel->OnCreate();
  Frames(2);
  EXPECT_TRUE(answers.empty()) << "a stage without an id creates nothing";
  EXPECT_TRUE(panel->gameObject()->activeSelf());

  panel->NowScene = Scene("T2");
  // Switched off before the create, so the false in the answer has to come from the toggle.
  panel->AutoMatchToggle->SetIsOn(false);
  panel->OnCreate();
  Frames(2);
  EXPECT_EQ(answers, (std::vector<Answer>{{Scene("T2"), false}}));
  EXPECT_FALSE(panel->gameObject()->activeSelf()) << "hidden after answering, with no second answer";

  // The earlier pointer is used again after this call: the hidden panel is reused for the next
  // opening, not built anew. Two openings must end with two answers in all.
  CreateNetScenePanel::ShowPanel(nullptr, nullptr, record);
  Frames(3);
  panel->ClosePanel();
  Frames(2);
  EXPECT_EQ(answers, (std::vector<Answer>{{Scene("T2"), false}, {nullptr, false}}));
}

TEST_F(RoomScreensTest, TheRoomListQueriesByWhatTheColumnsOffer) {
  struct Case {
    const char* name;
    std::string stage;
    int sceneRows;
    std::string sceneId;
    std::string activityId;
  };
  // A1 has a single stage, so its stage column stays empty and the query names the activity with
  // no stage. A3 has three, which with the all-stages row makes four rows, and the query names
  // both T2 and A3.
  for (const Case& c : {Case{"one stage searches by activity", "S1", 0, "", "A1"},
                        Case{"three stages and the all-stages row", "T2", 4, "T2", "A3"}}) {
    SCOPED_TRACE(c.name);
    // Earlier requests are dropped so that the last query belongs to this opening.
    rec->sent.clear();
    NetRoomListPanel::ShowPanel(Scene(c.stage), nullptr);
    Frames(3);
    NetRoomListPanel* panel = Shown<NetRoomListPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->SceneLoopScrollRect->totalCount, c.sceneRows);
    const auto queries = rec->Routes("MatchRoomHandler.QueryRoomList");
    ASSERT_FALSE(queries.empty());
    EXPECT_EQ(Text(queries.back().body, "SceneId"), c.sceneId);
    EXPECT_EQ(Text(queries.back().body, "ActivityId"), c.activityId);
  }
  // The list is still on T2 from the last case, so card 0 is the all-stages row. It shows the
  // panel's own EmptyScene, whose blank id leaves the stage out of a query.
  NetRoomListPanel* panel = Shown<NetRoomListPanel>();
  std::vector<engine::Transform*> cards = panel->SceneLoopScrollRect->ShownCells();
  ASSERT_EQ(cards.size(), 4u);
  DayActivitySceneUI* first = cards[0]->gameObject()->GetComponent<DayActivitySceneUI>();
  EXPECT_EQ(first->SceneStaticData(), &panel->EmptyScene);
  EXPECT_EQ(first->Level->text, "-");
  EXPECT_TRUE(panel->EmptyScene.ID.empty());

  // Cleared again, because the check below wants exactly one query from one press.
  rec->sent.clear();
  // Row 0 is the all-activities row: it empties the stage column and asks for rooms with neither
  // an activity nor a stage.
  Toggles(panel->ActivityLoopScrollRect.get())[0]->SetIsOn(true);
  EXPECT_EQ(panel->NowActivity, &panel->EmptyActivity);
  EXPECT_EQ(panel->SceneLoopScrollRect->totalCount, 0);
  const auto queries = rec->Routes("MatchRoomHandler.QueryRoomList");
  ASSERT_EQ(queries.size(), 1u);
  EXPECT_EQ(Text(queries[0].body, "ActivityId"), "");
  EXPECT_EQ(Text(queries[0].body, "SceneId"), "");
}

TEST_F(RoomScreensTest, ARoomRowSeatsItsPlayersAndCreateFromAllStagesPreselectsNone) {
  // One waiting room on T1 with two players. T1 takes four people, so the row must show four
  // seats, the first two with a head picture and the others without.
  rec->replies["MatchRoomHandler.QueryRoomList"] = {
      {"Infos", json::array{json::object{{"_id", "r1"}, {"SceneID", "T1"},
                                         {"Players", json::array{json::object{{"Name", "Ann"}},
                                                                 json::object{{"Name", "Bo"}}}}}}}};
  // Opened on T2 while the room is on T1, so the room's name has to come from its own stage and
  // not from the one chosen in the list.
  NetRoomListPanel::ShowPanel(Scene("T2"), nullptr);
  Frames(3);
  NetRoomListPanel* panel = Shown<NetRoomListPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(LobbyToolBar::SaveLoadActions().size(), 1u) << "a re-opener for after the battle";
  std::vector<engine::Transform*> rows = panel->RoomLoopScrollRect->ShownCells();
  ASSERT_EQ(rows.size(), 1u);
  RoomDBInfoUI* row = rows[0]->gameObject()->GetComponent<RoomDBInfoUI>();
  ASSERT_EQ(row->AccountSubInfoUIs.size(), 4u);
  std::vector<bool> heads;
  for (const auto& seat : row->AccountSubInfoUIs) heads.push_back(seat->HeadPic->gameObject()->activeSelf());
  EXPECT_EQ(heads, (std::vector<bool>{true, true, false, false}));
  EXPECT_EQ(row->AccountSubInfoUIs[1]->AccountInfo().Name, "Bo");
  EXPECT_EQ(row->Name->text, Scene("T1")->SceneName());

  // Card 0 is the all-stages row, so the list now holds an activity but no real stage.
  Toggles(panel->SceneLoopScrollRect.get())[0]->SetIsOn(true);
  ASSERT_EQ(panel->NowScene, &panel->EmptyScene);
  panel->OnCreateRoom();
  Frames(3);
  CreateNetScenePanel* create = Shown<CreateNetScenePanel>();
  ASSERT_NE(create, nullptr);
  EXPECT_EQ(create->NowActivity, Activity("A3"));
  // T1 and not T2 shows that the stage the list was opened with is no longer passed on.
  EXPECT_EQ(create->NowScene, Scene("T1")) << "no stage given: the activity's first";

  // Leaving takes back the re-opener that opening the list put in.
  panel->OnLeave();
  EXPECT_TRUE(LobbyToolBar::SaveLoadActions().empty());
}

TEST_F(RoomScreensTest, TheLobbyPanelShowsTheLastClearedStageWithinTheFightValueElseTheLowest) {
  struct Case {
    const char* name;
    int fightValue;
    int heroFightValue;
    std::vector<std::string> cleared;
    std::string shown;
    bool red;
  };
  NetLobbyPanel::ShowPanel();
  Frames(3);
  NetLobbyPanel* panel = Shown<NetLobbyPanel>();
  ASSERT_NE(panel, nullptr);
  NetSceneInfoPanel& info = *panel->SceneInfoPanel;
  // Worked by the needs of 5, 10, 20 and 30: a value of 1 reaches nothing, so the lowest stage S1
  // shows in red; a hero's 7 covers its 5, so the red goes. With 25, T3 is cleared but needs 30,
  // and T2 is in reach but not cleared, which leaves T1.
  for (const Case& c : {Case{"below everything", 1, 0, {}, "S1", true},
                        Case{"a hero reaches the lowest", 1, 7, {}, "S1", false},
                        Case{"cleared within reach", 25, 0, {"S1", "T1", "T3"}, "T1", false}}) {
    SCOPED_TRACE(c.name);
    Account().Info->FightValue = c.fightValue;
    // All heroes get the case's value, so none keeps a higher one from the fixture or the case
    // before.
    for (auto& [id, role] : Account().RoleMap) role.FV = c.heroFightValue;
    Account().Scenes.clear();
    for (const std::string& id : c.cleared) Reach(id, "100");
    // Emptied so that InitSceneInfos chooses afresh and the last case's stage is not kept.
    info.NowSceneStaticData = nullptr;
    info.InitSceneInfos();
    ASSERT_NE(info.NowSceneStaticData, nullptr);
    EXPECT_EQ(info.NowSceneStaticData->ID, c.shown);
    const engine::Color color = info.FightText->color;
    EXPECT_EQ(color.r == 1 && color.g == 0 && color.b == 0, c.red);
  }
  // Paging runs across activities: S1 of A1 comes just before T1 of A3. One step back therefore
  // reaches the first stage, where the button for going back is hidden.
  EXPECT_TRUE(info.PreSceneButton->activeSelf() && info.NextSceneButton->activeSelf()) << "T1 has stages on both sides";
  info.OnPreScene();
  EXPECT_EQ(info.NowSceneStaticData->ID, "S1");
  EXPECT_FALSE(info.PreSceneButton->activeSelf());
  panel->ShowJoinPanel();
  EXPECT_FALSE(info.PreSceneButton->activeSelf() || info.NextSceneButton->activeSelf()) << "no paging while joining";
}

TEST_F(RoomScreensTest, TheBossPictureLoadsOnlyByItsNameFromTheBossPictures) {
  NetLobbyPanel::ShowPanel();
  Frames(3);
  NetLobbyPanel* panel = Shown<NetLobbyPanel>();
  ASSERT_NE(panel, nullptr);
  NetSceneInfoPanel& info = *panel->SceneInfoPanel;
  // The order matters: S1 loads a picture first, so the null texture expected for X1 also shows
  // that the former picture does not stay.
  for (const auto& [stage, loads] : std::vector<std::pair<std::string, bool>>{{"S1", true}, {"X1", false}}) {
    SCOPED_TRACE(stage);
    info.SetDisplayScene(stage);
    // Gives the picture load frames to finish before the texture is looked at.
    Frames(5);
    EXPECT_TRUE(info.MonsterImage->gameObject()->activeSelf());
    EXPECT_EQ(info.MonsterImage->texture != nullptr, loads);
  }
}

TEST_F(RoomScreensTest, WithoutAttemptsOnlyYesOrTheResetOfferGoesOn) {
  NetLobbyPanel::ShowPanel();
  Frames(3);
  NetLobbyPanel* panel = Shown<NetLobbyPanel>();
  ASSERT_NE(panel, nullptr);
  // An empty number ends the join before a request is sent or the connecting overlay goes up.
  panel->RoomIDField->text = "";
  panel->OnJoin();
  Frames(2);
  EXPECT_TRUE(rec->Routes("MatchRoomHandler.GetRoomServerIP").empty()) << "an empty number sends nothing";
  EXPECT_FALSE(ConnectionUI::IsShow());

  panel->RoomIDField->text = "42";
  panel->SceneInfoPanel->SetDisplayScene("S1");
  // Three of three attempts are used in both activities. A1 has no prices, so it only asks whether
  // to go on without reward; A3 has an extra attempt to sell.
  Account().ActivityDatas = {ActivityData{"A1", 3, 0}, ActivityData{"A3", 3, 0}};
  panel->OnJoin();
  Frames(1);
  EXPECT_EQ(Boxes(), (std::vector<std::pair<std::string, std::string>>{{"UI_MsgBox_Confirm", "UI_Activity_NoReward"}}));
  // Cancel must stop the join; the same press is then repeated and confirmed, and only that one
  // sends a request.
  OpenBoxes().back()->OnCancelClick();
  Frames(2);
  EXPECT_TRUE(rec->Routes("MatchRoomHandler.GetRoomServerIP").empty());
  panel->OnJoin();
  Frames(1);
  Confirm();
  Frames(2);
  EXPECT_EQ(rec->Routes("MatchRoomHandler.GetRoomServerIP").size(), 1u);
  // Without the room connection's template the attempt ends, and says so.
  EXPECT_EQ(Boxes(), (std::vector<std::pair<std::string, std::string>>{{"UI_MsgBox_Msg", "UI_Room_NoAnswer"}}));
  // Cleared so that the single box counted below is the reset offer alone.
  MessageBoxControl::DestroyAllBox();
  Frames(1);

  panel->SceneInfoPanel->SetDisplayScene("T1");
  panel->OnJoin();
  Frames(1);
  ASSERT_EQ(OpenBoxes().size(), 1u) << "the paid attempt is offered";
  // Saying no here declines only the purchase, unlike the cancel above. The recorded requests were
  // not cleared, so this join makes the count 2.
  OpenBoxes().back()->OnNOButtonClick();
  Frames(2);
  EXPECT_EQ(rec->Routes("MatchRoomHandler.GetRoomServerIP").size(), 2u) << "declined, the player still goes in";
}

TEST_F(RoomScreensTest, QuickMatchCreatesAnOpenRoomOrJoinsTheOneOfferedAndRemembersIt) {
  ServeRooms();
  NetLobbyPanel* panel = OpenLobbyOnS1();
  ASSERT_NE(panel, nullptr);

  // Another player's open room of the stage.
  roomserver_testing::RoomPeer other(rooms->port());
  // Opened with AutoMatch by a second account, so that the test has a real room whose id
  // matchmaking can offer.
  other.Send({{"CreateR", "S1"},
              {"AID", "U2"},
              {"Data", json::object{{"AID", "U2"}, {"Name", "U2"}}},
              {"VKY", RoomNetworkManager::RoomServerVersion()},
              {"AutoMatch", true}});
  // The id is made by the server, so it has to be read from the reply before the cases are set up.
  std::optional<json::object> created = other.NextWith("CreateR");
  ASSERT_TRUE(created);
  const std::string open(created->at("CreateR").as_object().at("ID").as_string());

  struct Case {
    const char* name;
    std::string offered;
    bool autoMatch;
    std::string remembered;
  };
  // With no id offered the panel creates a room of its own and remembers ""; with the open room's
  // id it joins that one and remembers it.
  for (const Case& c : {Case{"nothing offered", "", true, ""}, Case{"a room offered", open, true, open}}) {
    SCOPED_TRACE(c.name);
    if (RoomNetworkManager::Instance()) {
      // The room server lets the account in again once it has seen the
      // earlier connection go.
      RoomNetworkManager::DestoryInstance();
      Frames(2);
      std::this_thread::sleep_for(300ms);
      MessageBoxControl::DestroyAllBox();
      Frames(1);
    }
    // A value that neither case should leave behind: it has to go out as LastRoom and then be
    // replaced by the outcome.
    panel->LastRoomID = "stale";
    rec->replies["MatchRoomHandler.MatchPVERoom"] = EndPoint(c.offered);
    panel->OnMatchRoom();
    // The match takes a matchmaking answer, a connection and the room server's reply, so both
    // frames and real time have to pass.
    Wait(3s);
    EXPECT_EQ(Text(rec->Routes("MatchRoomHandler.MatchPVERoom").back().body, "LastRoom"), "stale");
    RoomNetworkManager* room = RoomNetworkManager::Instance();
    ASSERT_TRUE(room && room->LobbyControl && room->LobbyControl->RoomInfo);
    EXPECT_EQ(room->LobbyControl->RoomInfo->AutoMatch, c.autoMatch);
    // The id of a newly created room is not known beforehand, so it is compared only for a join.
    if (!c.offered.empty()) {
      EXPECT_EQ(room->LobbyControl->RoomInfo->ID, c.offered);
    }
    EXPECT_EQ(panel->LastRoomID, c.remembered);
    auto* context = dynamic_cast<GNET::PVELobbyControlContext*>(room->LobbyControlContext.get());
    ASSERT_NE(context, nullptr);
    EXPECT_TRUE(context->PVENetMessageBox && context->PVENetMessageBox->gameObject()->activeSelf()) << "the waiting box";
    EXPECT_TRUE(panel->WaittingPanel->activeSelf());
    EXPECT_FALSE(ConnectionUI::IsShow());
  }
}

TEST_F(RoomScreensTest, ARoomAttemptThatFailsOrIsNeverAnsweredEndsWithABoxOnTheViewItBeganFrom) {
  ShipRoomTemplate();
  // Takes connections and leaves them without an answer, so only the client's own time limit can
  // end the attempt.
  room_testing::BrokenRoomServer silent(room_testing::BrokenRoomServer::Mode::Hold);
  const json::object silentEndPoint{{"ID", ""}, {"IP", "127.0.0.1"}, {"Port", silent.port()}};
  NetLobbyPanel* panel = OpenLobbyOnS1();
  ASSERT_NE(panel, nullptr);
  // Collects the text of open boxes only, so a box that exists but is closed does not count.
  auto boxes = [] {
    std::vector<std::string> texts;
    for (const MessageBoxControl* box : engine::GameObject::FindObjectsOfType<MessageBoxControl>())
      if (box->IsOpen() && box->ContentText) texts.push_back(box->ContentText->text);
    return texts;
  };
  const std::vector<std::string> noAnswer{TextSource::Get(RoomAttemptWatch::NoAnswerTextKey)};

  struct Case {
    const char* name;
    bool fromJoin;
    const char* route;
    bool refused;
    std::chrono::milliseconds answerWithin;
  };
  // A refusal by matchmaking must show within 1 s. The silent server is checked twice: at 14 s the
  // attempt is still going with no box, and by 17 s it has ended, so the limit has to fall between
  // the two.
  const Case cases[] = {
      {"matchmaking refuses the create", false, "MatchRoomHandler.GetServerIP", true, 1s},
      {"matchmaking refuses the quick match", false, "MatchRoomHandler.MatchPVERoom", true, 1s},
      {"a silent room server on a create", false, "MatchRoomHandler.GetServerIP", false, 17s},
      {"a silent room server on a join", true, "MatchRoomHandler.GetRoomServerIP", false, 17s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MessageBoxControl::DestroyAllBox();
    // Two cases use the same route, once refused and once answered. A leftover error or reply
    // would decide the wrong case.
    rec->errors.clear();
    rec->replies.clear();
    if (c.refused)
      rec->errors[c.route] = "E0001";
    else
      rec->replies[c.route] = silentEndPoint;
    // A join starts from the join view, the others from the base view, and a failed attempt has to
    // lead back to the one it started from.
    if (c.fromJoin) {
      panel->OnShowJoinPanel();
      panel->RoomIDField->text = "77";
      panel->OnJoin();
    } else if (std::string_view(c.route) == "MatchRoomHandler.MatchPVERoom") {
      panel->OnMatchRoom();
    } else {
      panel->OnCreate();
    }
    if (!c.refused) {
      Wait(c.answerWithin - 3s);
      EXPECT_NE(RoomNetworkManager::Instance(), nullptr) << "still waiting within the bound";
      EXPECT_TRUE(boxes().empty());
    }
    Wait(c.refused ? c.answerWithin : 3s);
    EXPECT_EQ(boxes(), noAnswer) << "one box, and it says the room could not be had";
    EXPECT_FALSE(ConnectionUI::IsShow());
    EXPECT_EQ(RoomNetworkManager::Instance(), nullptr);
    EXPECT_EQ(panel->JoinPanel->activeSelf(), c.fromJoin) << "back where the attempt began";
    EXPECT_EQ(panel->BasePanel->activeSelf(), !c.fromJoin);
    EXPECT_FALSE(panel->WaittingPanel->activeSelf());
    if (c.fromJoin) panel->OnShowBasePanel();
  }
  // Only the two cases with a silent server connect; the refused ones end before a room server is
  // reached.
  EXPECT_EQ(silent.accepted(), 2);
}

// The stage's entry rules refuse the quick match: each refusal says its
// rule, energy offers energy where the diamonds buy it, and only a reason
// that is none of them says the room could not be had.
TEST_F(RoomScreensTest, AnEntryRuleRefusalSaysItsRule) {
  NetLobbyPanel* panel = OpenLobbyOnS1();
  ASSERT_NE(panel, nullptr);
  struct Case {
    const char* refusal;
    int level;
    bool energyOnSale;
    std::string shown;
  };
  // S1 needs level 1. The same "Stage no open" therefore names the level for an account at 0, but
  // says the stage is closed for one at 5. Missing energy likewise has two texts, depending on
  // whether energy is on sale.
  const Case cases[] = {
      {"EnergyNotEnough", 5, false, TextSource::Get("UI_MsgBox_EnergyNotEnough")},
      {"EnergyNotEnough", 5, true, TextSource::GetFormat("UI_Store_AddEnergyConfirm", 60, 50)},
      {"Stage no open", 0, false, TextSource::GetFormat("UI_MsgBox_LevelNotEnoughArg", 1)},
      {"Stage no open", 5, false, TextSource::Get("UI_MsgBox_StageNoOpen")},
      {"FightValueNotEnoughError", 5, false, TextSource::Get("UI_Adventure_FightValueNotEnough")},
      {"Times not enough", 5, false, TextSource::Get("UI_Activity_NoCount")},
      {"Item not enough", 5, false, TextSource::Get("UI_MsgBox_ItemNotEnough")},
      {"RoomNotFoundError", 5, false, TextSource::Get("UI_Room_NoRoom")},
      {"E0001", 5, false, TextSource::Get(RoomAttemptWatch::NoAnswerTextKey)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.refusal) + (c.energyOnSale ? " (energy on sale)" : ""));
    MessageBoxControl::DestroyAllBox();
    Frames(1);
    Account().Info->Level = c.level;
    // 100 covers the price of 50, so the offer to buy energy can be shown.
    Account().Info->SetGold(100);
    // Captured by value, because the function stays in the shared services after this turn of the
    // loop.
    StageEntryServices::Current().StoreManager.BuyEnergyStoreStaticData =
        [sale = c.energyOnSale]() -> std::optional<StageEntryEnergyProduct> {
      if (!sale) return std::nullopt;
      return StageEntryEnergyProduct{"E60", 60, 50};
    };
    rec->errors["MatchRoomHandler.MatchPVERoom"] = c.refusal;
    panel->OnMatchRoom();
    Frames(3);
    ASSERT_EQ(OpenBoxes().size(), 1u);
    EXPECT_EQ(OpenBoxes().back()->ContentText->text, c.shown);
    EXPECT_FALSE(ConnectionUI::IsShow());
    // A refused match must leave no connection object, or the next case would start with one.
    EXPECT_EQ(RoomNetworkManager::Instance(), nullptr);
  }
  // The services are shared, so the test's product function is taken out again for later tests.
  StageEntryServices::Current().StoreManager.BuyEnergyStoreStaticData = {};
}

// The room server asks the game server whether the stage lets the account
// in; its refusal of a create comes back with the rule's id and is said by
// it.
TEST_F(RoomScreensTest, TheRoomServersRefusalOfACreateSaysItsRule) {
  ShipRoomTemplate();
  roomserver::Settings settings;
  settings.Version = RoomNetworkManager::RoomServerVersion();
  // Refuses with the same rule whatever the arguments are, so the refusal comes from the room
  // server while matchmaking itself succeeds.
  settings.Admit = [](const std::string&, const std::string&, const std::string&) -> std::optional<std::string> {
    return "EnergyNotEnough";
  };
  rooms = std::make_unique<roomserver::RoomServer>(settings);
  ASSERT_GT(rooms->Start(0), 0);
  NetLobbyPanel* panel = OpenLobbyOnS1();
  ASSERT_NE(panel, nullptr);
  // No room id: matchmaking names only the server, and the create is then asked of that server.
  rec->replies["MatchRoomHandler.GetServerIP"] = EndPoint("");
  panel->OnCreate();
  Wait(3s);
  std::vector<std::string> shown;
  for (const MessageBoxControl* box : OpenBoxes()) shown.push_back(box->ContentText->text);
  // Exactly one box is allowed, so a general message next to the rule's own would fail the test.
  EXPECT_THAT(shown, ::testing::ElementsAre(TextSource::Get("UI_MsgBox_EnergyNotEnough")));
  EXPECT_FALSE(ConnectionUI::IsShow());
}

TEST_F(RoomScreensTest, TheNumberPadAnswersTheDigitsWithinItsLimitOrNullOnCancel) {
  std::vector<std::optional<std::string>> answers;
  // Copies the text out during the call and turns a null pointer into an empty optional, so a
  // cancel can be told from an empty entry.
  auto record = [&](const std::string* inText) {
    answers.push_back(inText ? std::optional<std::string>(*inText) : std::nullopt);
  };
  NetInputNumberPanel::ShowPanel("Room?", record);
  Frames(3);
  NetInputNumberPanel* pad = Shown<NetInputNumberPanel>();
  ASSERT_NE(pad, nullptr);
  EXPECT_EQ(pad->Title->text, "Room?");
  // The limit is five digits: after "1234" the key "56" adds only its 5, giving "12345"; it is cut
  // to fit, not refused whole.
  pad->CalculatorControl->OnNumber("1234");
  pad->CalculatorControl->OnNumber("56");
  pad->OnConfirm();
  // The pad was hidden by the confirm and is opened again for the cancel; each opening gives one
  // answer.
  NetInputNumberPanel::ShowPanel("Room?", record);
  Frames(3);
  pad->OnCancel();
  EXPECT_EQ(answers, (std::vector<std::optional<std::string>>{std::string("12345"), std::nullopt}));
  EXPECT_FALSE(pad->gameObject()->activeSelf());
}

}  // namespace
