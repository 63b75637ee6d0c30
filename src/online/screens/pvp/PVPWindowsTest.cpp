/*
 * Drives the PVP windows from opening to exit against a room server and an HTTP client that the
 * tests control. SetUp loads small tables, registers the component types and installs
 * FakeRoomLayer, so that a window's requests end up in lists the tests can count. A test typically
 * opens a window, sets the room's or server's state, lets time pass with Frames, StepFor or Until,
 * and then checks texts, visibility and recorded calls. Much of the state is static, so TearDown
 * and some tests put it back by hand.
 */
#include "online/pvp/PVPRoomLayer.h"
#include "online/screens/pvp/KingRewardInfoPanel.h"
#include "online/screens/pvp/PVP1V1Panel.h"
#include "online/screens/pvp/PVPEntryItems.h"
#include "online/screens/pvp/PVPKingPanel.h"
#include "online/screens/pvp/PVPResultScreens.h"
#include "online/screens/pvp/PVPScreens.h"
#include "online/screens/pvp/PVPWaitPanel.h"

#include "app/testing/AppTestFixture.h"
#include "battle/hud/results/ContinueFightPanel.h"
#include "battle/hud/results/EndGameScreens.h"
#include "battle/stage/LoadLevelInfo.h"
#include "battle/stage/StageControl.h"
#include "engine/testing/LogCapture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "events/model/ActivityStaticData.h"
#include "foundation/core/JsonSerializer.h"
#include "foundation/core/MathHelper.h"
#include "foundation/core/TextSource.h"
#include "foundation/core/TimeHelper.h"
#include "foundation/ui/MessageBoxControl.h"
#include "foundation/ui/WaitingBox.h"
#include "guild/GuildActivityQuestManager.h"
#include "guild/model/GuildActivityQuestStaticData.h"
#include "hero/model/CharacterStaticData.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/inventory/ItemListUIControl.h"
#include "items/testing/ItemUIFixture.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "net/ConnectionUI.h"
#include "net/WWWManager.h"
#include "online/MatchRoomManager.h"
#include "online/PVP1V1Manager.h"
#include "online/model/KingPVPRewardStaticData.h"
#include "online/rooms/OnlineRooms.h"
#include "online/screens/aipvp/AIPVPPanel.h"
#include "startup/AccountManager.h"
#include "tables/catalogue/SceneStaticData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// A room server the test plays: what the window asks of the room, and the
// room's state as the test sets it.
class FakeRoomLayer : public PVPRoomLayer {
 public:
  // Clears the connection and the room, but not players, master, seats or the recorded calls.
  // Tests that loop over cases on one fake set those again themselves.
  void DestroyRoom() override { hasLobby = false; inRoom = false; }
  bool Connect(const GNET::MatchRoom::EndPointData& inEndPoint, std::shared_ptr<GNET::ILobbyControlContext> inContext,
               std::function<void(bool)> inConnected) override {
    endpoints.push_back(inEndPoint.ID);
    context = std::move(inContext);
    // hasLobby is set before the callback, so code run by the callback already sees the new state.
    // A refused connection is reported through the callback alone: the return value is true in
    // both cases.
    hasLobby = connects;
    if (inConnected) inConnected(connects);
    return true;
  }
  bool HasLobby() const override { return hasLobby; }
  void SetDisconnectCallback(std::function<void()> inCallback) override { disconnect = std::move(inCallback); }
  // Records the request without entering a room. inRoom stays false until the test sets it, which
  // lets a test hold the window between asking for a room and being in one.
  void CreateRoom(const std::string& inSceneID) override { calls.push_back("create " + inSceneID); }
  void Join(const std::string& inRoomID) override { calls.push_back("join " + inRoomID); }
  bool IsInLobbyRoom() const override { return inRoom; }
  bool IsRoomMaster() const override { return master; }
  int PlayerCount() const override { return players; }
  int RoomStagePlayerCount() const override { return seats; }
  void StartQueryAI() override { calls.push_back("ai"); }
  void StartRoom() override { calls.push_back("start"); }
  // Leaves hasLobby as it is; DestroyRoom is what ends the connection in this fake.
  void LeaveRoom() override { calls.push_back("leave"); }

  // Matches whole entries, so a room request is counted with its id, as in "create 105".
  int Count(const std::string& inCall) const { return static_cast<int>(std::count(calls.begin(), calls.end(), inCall)); }

  bool connects = true;
  bool hasLobby = false;
  bool inRoom = false;
  bool master = true;
  int players = 1;
  int seats = 4;
  std::vector<std::string> endpoints;
  std::vector<std::string> calls;
  std::function<void()> disconnect;
  std::shared_ptr<GNET::ILobbyControlContext> context;
};

// The King and one-against-one windows on the game's templates, with the
// King stage "105", the duel stage "106", the two ticket items and a room
// the test plays.
class PVPWindowsTest : public item_testing::ItemUITest {
 protected:
  void SetUp() override {
    ItemUITest::SetUp();
    ASSERT_TRUE(ItemStaticData::InitStaticData("ID,TYPE,STACK_LIMIT\n65,0,5\n70,0,5\n", true));
    ASSERT_TRUE(SceneStaticData::InitStaticData("ID,Name,SceneType\n105,S_105,6\n106,S_106,6\n", true));
    // Each of these is a separate copy of its row, held by its own pointer, so TearDown has to
    // drop the copies as well as the table.
    SceneStaticData::PVPSceneStaticData = std::make_shared<SceneStaticData>(*SceneStaticData::GetStaticData("105"));
    SceneStaticData::PVP1V1SceneStaticData = std::make_shared<SceneStaticData>(*SceneStaticData::GetStaticData("106"));
    OnlineRooms::RegisterTypes();
    PVPScreens::RegisterTypes();
    // The duel window's template carries the AI battle's way in.
    AIPVP::AIPVPPanel::RegisterTypes();
    EndGameScreens::RegisterTypes();
    UseTexts({});
    room = std::make_shared<FakeRoomLayer>();
    PVPRoomLayer::Install(room);
    // The cast is unchecked: the default client must already be a RecordingHttpClient, so this
    // stays after the base SetUp.
    http = std::static_pointer_cast<app_testing::RecordingHttpClient>(AccountManager::DefaultHttpClient);
    // An empty ID in the match answer makes the window create a room instead of joining one. Tests
    // that need another answer replace the route's entry.
    for (std::string_view route : {MatchRoomManager::MatchPVPRoomRoute, PVP1V1Manager::MatchPVP1V1RoomRoute})
      http->replies[std::string(route)] = {{"ID", ""}, {"IP", "127.0.0.1"}, {"Port", 1}};
  }
  void TearDown() override {
    PVPRoomLayer::Install(nullptr);
    // Many tests never create a StageControl, hence the null check.
    if (StageControl* stages = GameControl::Instance()->StageControl.get()) stages->CurrentLevelInfo.reset();
    // The continue flags are static and outlive the windows; a true left behind by a result test
    // would carry over into the next test.
    PVPKingPanel::IsContinueFight = false;
    PVP1V1Panel::IsContinueFight = false;
    // ShowOverToolBar adds a re-opener to this list when it has opened a window, so the list would
    // otherwise grow from test to test.
    LobbyToolBar::SaveLoadActions().clear();
    MathHelper::ClearScript();
    SceneStaticData::PVPSceneStaticData.reset();
    SceneStaticData::PVP1V1SceneStaticData.reset();
    SceneStaticData::ResetForTests();
    ItemUITest::TearDown();
  }

  template <class T>
  T* Open() {
    // Stays null when the window does not come in time, so callers assert on the result before
    // using it.
    T* found = nullptr;
    T::ShowPanel([&](T* panel) { found = panel; });
    EXPECT_TRUE(Until([&] { return found != nullptr; }));
    Frames(2);
    return found;
  }
  // The window registered under its name, or null (it answers at once).
  template <class T>
  static T* Find() {
    T* found = nullptr;
    CanvasControl* canvas = CanvasControl::Instance();
    // ContainPanel is asked first because GetPanelAsync is also the call that ShowOverToolBar
    // opens windows with; a mere lookup should not open one.
    if (canvas && canvas->ContainPanel(T::Name))
      canvas->GetPanelAsync<T>(std::string(T::Name), [&](T* panel) { found = panel; });
    return found;
  }
  int Sent(std::string_view inRoute) const { return static_cast<int>(http->Routes(inRoute).size()); }
  // Into the room after the match answer named it.
  void EnterRoom(PVPMatcher& inMatcher, bool isRetry = false) {
    inMatcher.Start(isRetry);
    // The waiting box marks the point where the match answer has been handled. Only then is inRoom
    // set, since the fake does not enter a room by itself, and two frames let the matcher notice.
    EXPECT_TRUE(Until([] { return WaitingBox::IsShow(); }));
    room->inRoom = true;
    Frames(2);
  }

  std::shared_ptr<FakeRoomLayer> room;
  std::shared_ptr<app_testing::RecordingHttpClient> http;
};

// Walks the three states of the entry area. With 5 of 5 tickets the start button shows and no
// refill time; with 2 both show; with 0 the blocked button replaces the start button and the
// refill time stays.
TEST_F(PVPWindowsTest, KingEntryAreaFollowsTheTicketsHeld) {
  struct Case {
    int held;
    bool start, blocked, refill;
  };
  for (const Case& c : {Case{5, true, false, false}, Case{2, true, false, true}, Case{0, false, true, true}}) {
    Account().Items.clear();
    if (c.held > 0) Own("t65", "65", c.held);
    // The item map is built again after the list was changed, also in the case with no ticket,
    // where Own is not called.
    Items().InitItemsMap();
    PVPKingPanel* panel = Open<PVPKingPanel>();
    ASSERT_NE(panel, nullptr);
    // Called by hand so that the checks do not depend on whether opening the window again reads
    // the tickets anew.
    panel->RefreshItem();
    EXPECT_EQ(Shown(panel->StartButton), c.start) << c.held;
    EXPECT_EQ(Shown(panel->BlockStartButton), c.blocked) << c.held;
    // The refill area is the parent object of the time text, so the parent's visibility is what
    // counts.
    EXPECT_EQ(Shown(panel->TimeDescription->transform()->parent()->gameObject()), c.refill) << c.held;
    EXPECT_EQ(panel->ItemCount->text, " " + std::to_string(c.held) + "/5");
  }
}

// Both tabs use the same route, so the count covers them together: 1 after opening, still 1 after
// two world tab calls, 2 after the player tab, and 3 once the world tab's minute is over.
TEST_F(PVPWindowsTest, EachKingTabAsksAtMostOnceAMinute) {
  PVPKingPanel* panel = Open<PVPKingPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(Sent(MatchRoomManager::QueryWorldKingRankDatasRoute), 1) << "the world tab on creation";
  panel->OnQueryWorldRank(true);
  panel->OnQueryWorldRank(false);
  EXPECT_EQ(Sent(MatchRoomManager::QueryWorldKingRankDatasRoute), 1) << "within 60 s the cached list shows";
  panel->OnQueryPlayerRank(true);
  EXPECT_EQ(Sent(MatchRoomManager::QueryWorldKingRankDatasRoute), 2) << "the other tab keeps its own timer";
  // 61 s is just past the 60 s for which the world tab keeps its list.
  StepFor(61, 0.25f);
  panel->OnQueryWorldRank(true);
  EXPECT_EQ(Sent(MatchRoomManager::QueryWorldKingRankDatasRoute), 3);
  EXPECT_FALSE(ConnectionUI::IsShow());
}

// The icon may be a bare name or the full path below UI/MonsterImage; both lead to the one picture
// set up here.
TEST_F(PVPWindowsTest, TheKingBuffPictureLoadsOnlyByNameFromTheBossPictures) {
  Picture("UI/MonsterImage/King_007");
  PVPKingPanel* panel = Open<PVPKingPanel>();
  ASSERT_NE(panel, nullptr);
  auto show = [&](const std::string& inIcon) {
    ::KingRankDataList list;
    list.Settings.Buffs = {KingBuffSetting{"903", inIcon, "UI_PVP_KingDescription1"}};
    // Emptied before each try, so a sprite found after the five frames was loaded by this call and
    // is not left from the one before.
    panel->KingImage->sprite = nullptr;
    panel->ShowList(list);
    Frames(5);
    return panel->KingImage->sprite != nullptr;
  };
  EXPECT_TRUE(show("King_007"));
  EXPECT_TRUE(show("UI/MonsterImage/King_007")) << "the rotation's default form";
  // Resolved from the picture folder, this path would lead back to the picture that exists. A
  // false therefore shows that the path was refused, not that the picture was missing.
  EXPECT_FALSE(show("../MonsterImage/King_007")) << "a path that climbs out is never read";
  EXPECT_FALSE(show("King_404")) << "a missing picture keeps what the image shows";
}

// The opening hour is set relative to the current one, so the test holds at any time of day.
TEST_F(PVPWindowsTest, OutsideTheOpenHoursOnlyTheGMSwitchStartsTheKingMatch) {
  const int now = TimeHelper::NowTime().Hour();
  auto activity = std::make_shared<ActivityStaticData>();
  ActivityStaticData::PVPActivityStaticData = activity;
  activity->OpenTime = std::to_string(now);
  EXPECT_TRUE(PVPKingPanel::IsOpenToStart());
  activity = std::make_shared<ActivityStaticData>();
  // The modulo wraps the day: at 23 the next hour is 0, not 24.
  activity->OpenTime = std::to_string((now + 1) % 24);
  ActivityStaticData::PVPActivityStaticData = activity;
  EXPECT_FALSE(PVPKingPanel::IsOpenToStart());
  // The closed activity is still in place here, so the switch alone turns the answer to true.
  SetSwitches({1});
  EXPECT_TRUE(PVPKingPanel::IsOpenToStart());
  // The fixture's TearDown does not reset this pointer, so the test does it.
  ActivityStaticData::PVPActivityStaticData.reset();
}

// The id in the match answer decides the request: "" leads to "create 105", with the King stage's
// id, and "R7" to "join R7". Comparing the whole list also shows that nothing else was asked of
// the room.
TEST_F(PVPWindowsTest, AnEmptyRoomIdCreatesTheStageRoomAnotherJoins) {
  Own("t65", "65", 1);
  for (const std::string id : {"", "R7"}) {
    http->replies[std::string(MatchRoomManager::MatchPVPRoomRoute)] = {{"ID", id}, {"IP", "127.0.0.1"}, {"Port", 1}};
    room->calls.clear();
    PVPKingPanel* panel = Open<PVPKingPanel>();
    ASSERT_NE(panel, nullptr);
    panel->Matcher.Start(false);
    EXPECT_TRUE(Until([] { return WaitingBox::IsShow(); }));
    EXPECT_EQ(room->calls, std::vector<std::string>{id.empty() ? "create 105" : "join R7"});
    EXPECT_FALSE(ConnectionUI::IsShow());
    // The matching task is stopped before the box and the room go, so the first case cannot add
    // calls to the second one's list.
    panel->StopAllCoroutines();
    PVPMatcher::HideWaitingBox();
    Frames(2);
    room->DestroyRoom();
  }
}

// The fake's player count does not change when AI is asked for, so a short room stays short and
// the asking repeats. With the first check at 11 s and 15 s between checks, requests fall at about
// 11, 26, 41 and 56 s. The steps run to 86.5 s, past a possible fifth at 71 s, so the count of 4
// also shows that the asking ends.
TEST_F(PVPWindowsTest, KingMasterAsksForAIAtEachCheckWhileTheRoomIsShort) {
  Own("t65", "65", 1);
  struct Case {
    const char* name;
    bool master;
    int players;
    int queries;
  };
  for (const Case& c : {Case{"three players, master", true, 3, 4}, Case{"full before the wait", true, 4, 0},
                        Case{"not the master", false, 3, 0}}) {
    room->calls.clear();
    room->master = c.master;
    room->players = c.players;
    // Fixes the random wait at 11 s, so the steps to 10.5 s and then 11.5 s lie on either side of
    // the first check.
    MathHelper::ScriptRandomFloat({11.0f});
    PVPKingPanel* panel = Open<PVPKingPanel>();
    ASSERT_NE(panel, nullptr);
    EnterRoom(panel->Matcher);
    StepFor(10.5f, 0.25f);
    EXPECT_EQ(room->Count("ai"), 0) << c.name << ": nothing before the random wait";
    StepFor(1, 0.25f);
    EXPECT_EQ(room->Count("ai"), c.queries > 0 ? 1 : 0) << c.name << ": the first check";
    StepFor(15, 0.25f);
    EXPECT_EQ(room->Count("ai"), c.queries > 0 ? 2 : 0) << c.name << ": 15 s later";
    StepFor(60, 0.5f);
    EXPECT_EQ(room->Count("ai"), c.queries) << c.name;
    panel->StopAllCoroutines();
    room->DestroyRoom();
  }
}

// Both conditions are tried apart and then together: three players with the master, four without,
// four with. The count is never cleared, so the final 1 also confirms that the first two calls
// started nothing.
TEST_F(PVPWindowsTest, TheRoomStartsWhenFullAndOnlyByItsMaster) {
  Own("t65", "65", 1);
  PVPKingPanel* panel = Open<PVPKingPanel>();
  ASSERT_NE(panel, nullptr);
  // Capturing has to begin before the refreshes, whose log line is checked at the end.
  engine::testing::LogCapture log;
  room->players = 3;
  panel->OnNetRefreshList();
  room->players = 4;
  room->master = false;
  panel->OnNetRefreshList();
  EXPECT_EQ(room->Count("start"), 0);
  room->master = true;
  panel->OnNetRefreshList();
  EXPECT_EQ(room->Count("start"), 1);
  EXPECT_TRUE(log.Contains("King NetRefresh Count:4"));
}

// The failures are tried first on the duel window, where the kind of failure picks the box, then
// on the King window, where the argument of Start decides between a box at once and silent
// retries.
TEST_F(PVPWindowsTest, AFailedMatchShowsTheDisconnectBoxOrRetriesQuietly) {
  Own("t65", "65", 1);
  PVP1V1Panel* duel = Open<PVP1V1Panel>();
  ASSERT_NE(duel, nullptr);
  // The game server's no is a refusal; a request that never got an answer,
  // or a room that could not be reached, is a lost connection.
  struct Case {
    std::string error;
    bool connects;
    std::string box;
  };
  for (const Case& c : {Case{"Item not enough", true, "UI_Room_MatchRefused"},
                        Case{WWWError::WWW_ERROR, true, "UI_Room_Disconnect"},
                        Case{"", false, "UI_Room_Disconnect"}}) {
    // Errors are kept by route, so the last case's empty string leaves the route without one: the
    // match is answered and the failure comes from the room connection.
    http->errors.clear();
    if (!c.error.empty()) http->errors[std::string(PVP1V1Manager::MatchPVP1V1RoomRoute)] = c.error;
    room->connects = c.connects;
    duel->Matcher.Start(false);
    Frames(3);
    EXPECT_EQ(OpenBoxTexts(), std::vector<std::string>{c.box}) << c.error;
    EXPECT_FALSE(ConnectionUI::IsShow());
    // The box is removed and a frame passes before the next case, because OpenBoxTexts must find
    // exactly one box.
    MessageBoxControl::DestroyAllBox();
    Frames(1);
  }
  // Lets rooms connect again, so that the King failures below come from the server's "Busy" alone.
  room->connects = true;

  http->errors[std::string(MatchRoomManager::MatchPVPRoomRoute)] = "Busy";
  PVPKingPanel* panel = Open<PVPKingPanel>();
  ASSERT_NE(panel, nullptr);
  panel->Matcher.Start(false);
  Frames(3);
  EXPECT_TRUE(MessageBoxControl::IsShow()) << "a match from the button reports the failure";
  EXPECT_FALSE(ConnectionUI::IsShow());
  MessageBoxControl::DestroyAllBox();
  Frames(1);

  // Passing true makes the failure quiet. The button's match was request 1 and this is request 2;
  // the third comes between 2.5 s and 3.5 s later.
  panel->Matcher.Start(true);
  Frames(3);
  EXPECT_EQ(Sent(MatchRoomManager::MatchPVPRoomRoute), 2);
  EXPECT_FALSE(MessageBoxControl::IsShow());
  StepFor(2.5f, 0.25f);
  EXPECT_EQ(Sent(MatchRoomManager::MatchPVPRoomRoute), 2) << "no retry before 3 s";
  StepFor(1, 0.25f);
  EXPECT_EQ(Sent(MatchRoomManager::MatchPVPRoomRoute), 3);
  StepFor(20, 0.25f);
  // The 2 stands for the button's match and the first quiet one; the retries come on top. The box
  // appears only when they are used up.
  EXPECT_EQ(Sent(MatchRoomManager::MatchPVPRoomRoute), 2 + PVPMatcher::kMaxRetries);
  EXPECT_TRUE(MessageBoxControl::IsShow()) << "the retries give up with the box";
}

// Hiding the waiting box plays the player's cancel. It has to end the room connection and the
// matching task, and tell the player so.
TEST_F(PVPWindowsTest, CancellingTheWaitLeavesTheMatchAndTheRoom) {
  Own("t65", "65", 1);
  PVPKingPanel* panel = Open<PVPKingPanel>();
  ASSERT_NE(panel, nullptr);
  EnterRoom(panel->Matcher);
  ASSERT_TRUE(WaitingBox::IsShow());
  WaitingBox::HidePanel();
  Frames(2);
  EXPECT_FALSE(room->HasLobby());
  EXPECT_TRUE(MessageBoxControl::IsShow());
  // The fake still reports a master with one player in a room of four, so a task that had survived
  // would have reason to ask for AI during these 80 s.
  StepFor(80, 0.5f);
  EXPECT_EQ(room->Count("ai"), 0) << "the matching task stopped";
}

// Unlike the King window, the duel asks for AI once: with the wait fixed at 12 s, a repeat after
// 15 s would fall at 27 s, well inside the 40 s stepped here. With two players there is nothing to
// ask for.
TEST_F(PVPWindowsTest, DuelMasterAloneAfterTheWaitAsksForOneAI) {
  Own("t70", "70", 1);
  for (int players : {1, 2}) {
    room->calls.clear();
    room->players = players;
    MathHelper::ScriptRandomFloat({12.0f});
    PVP1V1Panel* panel = Open<PVP1V1Panel>();
    ASSERT_NE(panel, nullptr);
    EnterRoom(panel->Matcher);
    // Looks at the first entry only, since a request for AI may follow it later.
    EXPECT_EQ(room->calls.front(), "create 106");
    StepFor(40, 0.25f);
    EXPECT_EQ(room->Count("ai"), players == 1 ? 1 : 0) << players;
    room->DestroyRoom();
  }
}

TEST_F(PVPWindowsTest, DuelMatchWithoutATicketSaysSo) {
  PVP1V1Panel* panel = Open<PVP1V1Panel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->StartButton->interactable);
  EXPECT_TRUE(Shown(panel->HideStartButton));
  EXPECT_EQ(panel->ItemCount->text, " 0 /5");
  // Called directly, past the disabled button, to check that the handler itself refuses: it shows
  // a box and sends no match request.
  panel->OnMatch();
  EXPECT_TRUE(MessageBoxControl::IsShow());
  EXPECT_EQ(Sent(PVP1V1Manager::MatchPVP1V1RoomRoute), 0);
}

TEST_F(PVPWindowsTest, WaitPanelCountsDownFromSixty) {
  PVPWaitPanel* panel = Make<PVPWaitPanel>("UI/PVP/PVPWaitPanel");
  ASSERT_NE(panel, nullptr);
  Frames(1);
  // Cuts off the last two characters, the digits of "60", to get the title whatever text the table
  // gives. The first check then proves that those two were indeed "60".
  const std::string title = panel->CountDownText->text.substr(0, panel->CountDownText->text.size() - 2);
  EXPECT_EQ(panel->CountDownText->text, title + "60");
  StepFor(30, 0.25f);
  EXPECT_EQ(panel->CountDownText->text, title + "30");
  // Brings the total to 75 s, 15 past the end, where the display must stay at 0.
  StepFor(45, 0.5f);
  EXPECT_EQ(panel->CountDownText->text, title + "0");
}

// The offer needs both a ticket and a stage entered for continuous fighting: each is missing once,
// then both are there. The same runs check that rewards of count 0 are dropped and that the exit
// callback runs once, whoever triggers it.
TEST_F(PVPWindowsTest, DuelResultListsTheItemsGivenAndOffersFightOnOnlyWithATicket) {
  StageControl* stages = engine::GameObject::Create("Stage")->AddComponent<StageControl>();
  // The stage is hung into GameControl because the result window looks there for how the fight was
  // entered.
  GameControl::Instance()->StageControl = stages;
  struct Case {
    int tickets;
    bool continuous, offered;
  };
  for (const Case& c : {Case{0, true, false}, Case{1, false, false}, Case{1, true, true}}) {
    SCOPED_TRACE(::testing::Message() << c.tickets << " tickets, continuous " << c.continuous);
    // The second case already put a ticket into the account, so the third must not add another.
    if (c.tickets > 0 && pvp_entry::HeldCount("70") == 0) Own("t70", "70", c.tickets);
    stages->CurrentLevelInfo = std::make_shared<LoadLevelInfo>("106");
    stages->CurrentLevelInfo->IsContinuousFight = c.continuous;
    PVP1V1Result result;
    // Makes the offered case a loss and the others wins, so both pictures are covered without more
    // cases.
    result.IsWin = !c.offered;
    result.NowScore = 390;
    result.AddScore = PVP1V1Result::WinScore;
    // Two entries of the same item, told apart by count: the list must keep the one with 2 and
    // drop the one with 0.
    result.ResultData.emplace().ItemList = {Item("70", 0), Item("70", 2)};
    int exits = 0;
    PVP1V1ResultPanel* panel = nullptr;
    PVP1V1ResultPanel::ShowPanel(result, [&] { ++exits; });
    ASSERT_TRUE(Until([&] { return (panel = Find<PVP1V1ResultPanel>()) != nullptr && Shown(panel); }));
    if (c.offered) {
      EXPECT_TRUE(Until([] { return ContinueFightPanel::IsShow(); }));
    }
    Frames(2);
    ASSERT_EQ(panel->ItemListUIControl->Items().size(), 1u);
    EXPECT_EQ(panel->ItemListUIControl->Items().front().Count, 2);
    EXPECT_EQ(Shown(panel->WinObject), result.IsWin);
    EXPECT_EQ(Shown(panel->LostObject), !result.IsWin);
    EXPECT_EQ(panel->NowScore->text, "390");
    EXPECT_EQ(panel->AddScore->text, "90");
    EXPECT_EQ(ContinueFightPanel::IsShow(), c.offered);
    // One second past the countdown. In the offered case its end runs the exit callback and sets
    // the continue flag; in the other two nothing happens by itself.
    StepFor(ContinueFightPanel::kCountdownSeconds + 1, 0.25f);
    EXPECT_EQ(exits, c.offered ? 1 : 0) << "the countdown's end fights on";
    EXPECT_EQ(PVP1V1Panel::IsContinueFight, c.offered);
    // Called twice in each case. Without an offer the first call runs the callback; after an offer
    // the countdown has already used it, so the total is 1 either way.
    panel->OnExit();
    panel->OnExit();
    EXPECT_EQ(exits, 1) << "the exit leaves the room once";
    PVP1V1Panel::IsContinueFight = false;
    if (ContinueFightPanel::IsShow()) ContinueFightPanel::HidePanel();
    // The next case must get a new window, as the offer is made once for each one; the frames let
    // the old one go before Find looks again.
    engine::Destroy(panel->gameObject());
    Frames(2);
  }
}

// The room's result as it comes: a win, a loss, or a draw at the time
// limit, which shows as a draw and not as a loss.
TEST_F(PVPWindowsTest, TheDuelResultShowsAWinALossOrADraw) {
  struct Case {
    const char* sent;
    bool win, lost, draw;
  };
  // The first two texts have no IsDraw, so they also check that the field may be absent and then
  // means no draw. The third sends IsWin false as well, which must not bring up the loss picture.
  for (const Case& c : {Case{R"({"IsWin":true,"NowScore":90,"AddScore":90})", true, false, false},
                        Case{R"({"IsWin":false,"NowScore":30,"AddScore":-60})", false, true, false},
                        Case{R"({"IsWin":false,"IsDraw":true,"NowScore":90,"AddScore":0})", false, false, true}}) {
    SCOPED_TRACE(c.sent);
    JsonResult<PVP1V1Result> result =
        JsonSerializer::s_JsonSerializer.Deserialize<PVP1V1Result>(boost::json::parse(c.sent));
    ASSERT_TRUE(result);
    PVP1V1ResultPanel* panel = nullptr;
    PVP1V1ResultPanel::ShowPanel(*result, [] {});
    ASSERT_TRUE(Until([&] { return (panel = Find<PVP1V1ResultPanel>()) != nullptr && Shown(panel); }));
    EXPECT_EQ(Shown(panel->WinObject), c.win);
    EXPECT_EQ(Shown(panel->LostObject), c.lost);
    EXPECT_EQ(Shown(panel->DrawObject), c.draw);
    // The gained score is shown as a plain number with its own sign: -60 reads "-60" and 90 has no
    // plus.
    EXPECT_EQ(panel->AddScore->text, std::to_string(result->AddScore));
    engine::Destroy(panel->gameObject());
    Frames(2);
  }
}

// Takes one window through a failed and then a good result. Passing no rules leaves the score list
// empty and its prefab row hidden, while the exit logic still works.
TEST_F(PVPWindowsTest, KingResultUnlocksTheExitOnlyOnceAResultCame) {
  StageControl* stages = engine::GameObject::Create("Stage")->AddComponent<StageControl>();
  GameControl::Instance()->StageControl = stages;
  stages->CurrentLevelInfo = std::make_shared<LoadLevelInfo>("105");
  stages->CurrentLevelInfo->IsContinuousFight = true;
  int exits = 0;
  KingResultPanel::ShowPanel(nullptr, [&] { ++exits; });
  KingResultPanel* panel = nullptr;
  ASSERT_TRUE(Until([&] { return (panel = Find<KingResultPanel>()) != nullptr && Shown(panel); }));
  Frames(2);
  EXPECT_FALSE(Shown(panel->ExitButton));
  EXPECT_TRUE(panel->KingPlayerInfoUIList.empty()) << "no rules, no rows";
  EXPECT_FALSE(Shown(panel->KingPlayerInfoUIPrefab.get()));

  KingResult failed;
  failed.Error = std::string(WWWManager::SessionError);
  KingResultPanel::ProcessKingResult(failed);
  // Four seconds, twice the exit delay, so time alone cannot be what keeps the button hidden.
  StepFor(KingResultPanel::kExitDelaySeconds + 2, 0.25f);
  EXPECT_FALSE(Shown(panel->ExitButton)) << "a session error never unlocks the exit";
  EXPECT_FALSE(panel->IsGotResult);

  KingResult won;
  won.RealScore = 35;
  // Item 70 is the duel's ticket. Winning one does not count for the King stage, which takes item
  // 65, so no offer follows although the stage is continuous.
  won.ResultData.emplace().ItemList = {Item("70", 1)};
  KingResultPanel::ProcessKingResult(won);
  // The delay ran out during the failed result, so the exit shows within a few frames of the good
  // one.
  Frames(3);
  EXPECT_TRUE(Shown(panel->ExitButton));
  EXPECT_EQ(panel->AddScoreText->text, TextSource::GetFormat("UI_Activity_GotScore", 35));
  ASSERT_EQ(panel->ItemListUIControl->Items().size(), 1u);
  EXPECT_FALSE(ContinueFightPanel::IsShow()) << "no ticket left, no offer";
  panel->OnExit();
  panel->OnExit();
  EXPECT_EQ(exits, 1);
}

// The reverse order of the test above: the result is there first, and the delay is what holds back
// the exit and the offer.
TEST_F(PVPWindowsTest, KingResultOffersFightOnAfterTheWaitWithATicket) {
  StageControl* stages = engine::GameObject::Create("Stage")->AddComponent<StageControl>();
  GameControl::Instance()->StageControl = stages;
  stages->CurrentLevelInfo = std::make_shared<LoadLevelInfo>("105");
  stages->CurrentLevelInfo->IsContinuousFight = true;
  Own("t65", "65", 1);
  int exits = 0;
  KingResultPanel::ShowPanel(nullptr, [&] { ++exits; });
  KingResult won;
  // Sent right after ShowPanel, before the test has found the window; the result must wait for it
  // and not be lost.
  KingResultPanel::ProcessKingResult(won);
  KingResultPanel* panel = nullptr;
  ASSERT_TRUE(Until([&] { return (panel = Find<KingResultPanel>()) != nullptr && Shown(panel); }));
  Frames(2);
  EXPECT_TRUE(panel->IsGotResult) << "a result before the window opened is kept";
  EXPECT_FALSE(Shown(panel->ExitButton)) << "not before the wait";
  EXPECT_FALSE(ContinueFightPanel::IsShow());
  // Half a second past the delay: the exit shows first, and the offer is then waited for
  // separately.
  StepFor(KingResultPanel::kExitDelaySeconds + 0.5f, 0.25f);
  EXPECT_TRUE(Shown(panel->ExitButton));
  ASSERT_TRUE(Until([] { return ContinueFightPanel::IsShow(); }));
  StepFor(ContinueFightPanel::kCountdownSeconds + 1, 0.25f);
  // The callback came from the end of the offer's countdown; OnExit was not called here.
  EXPECT_EQ(exits, 1);
  EXPECT_TRUE(PVPKingPanel::IsContinueFight);
}

// Four images get three ids, one for each outcome: a picture that loads, an id without a row, a
// row whose picture does not load, and an image left over.
TEST_F(PVPWindowsTest, IntroPortraitsShowTheIdsInOrderAndHideTheRest) {
  ASSERT_TRUE(CharacterStaticData::InitStaticData(
      "ID,Image\nH1,Icon/Item/UI00_IconBox_01BG_01\nH2,Icon/Item/NoSuchPicture\n", true));
  std::vector<engine::Ref<engine::Image>> images;
  for (int i = 0; i < 4; ++i) {
    engine::GameObject* go = engine::GameObject::Create("Portrait");
    go->transform()->SetParent(CanvasControl::Instance()->transform(), false);
    images.emplace_back(go->AddComponent<engine::Image>());
  }
  PVP1V1StartPanel::ShowRoles(images, {"H1", "NOROW", "H2"});
  // Loading a picture takes some frames; the third image is judged after the same time, when its
  // load has failed.
  Frames(10);
  EXPECT_TRUE(Shown(images[0]));
  EXPECT_EQ(images[0]->sprite, Sprite("Icon/Item/UI00_IconBox_01BG_01"));
  EXPECT_FALSE(Shown(images[1])) << "an id without a character row";
  EXPECT_FALSE(Shown(images[2])) << "a picture that does not load";
  EXPECT_FALSE(Shown(images[3])) << "past the ids";
  // Leaves a table with a header and no rows, because the fixture's TearDown does not reset the
  // characters.
  ASSERT_TRUE(CharacterStaticData::InitStaticData("ID\n", true));
}

// One open window is led through three reward types by changing RewardType or the scores and
// calling Refresh. King and duel rows come with the largest Rank first, the guild rows in table
// order; a star in the expected lists stands for the marked row.
TEST_F(PVPWindowsTest, RewardTablesShowTheHighestBandFirstAndMarkTheOwnBand) {
  ASSERT_TRUE(KingPVPRewardStaticData::InitStaticData(
      "Type,Rank,MinRank,FightValue,RankDisplay\nWeek,1,1,1,W1\nWeek,2,2,1,W2\nWeek,3,3,1,W3\n"
      "PVP1V1,1,1,1,D1\nPVP1V1,2,2,1,D2\n",
      true));
  auto marks = [](const KingRewardInfoPanel& inPanel) {
    std::vector<std::string> out;
    for (const KingRewardItemInfo& row : inPanel.KingRewardItemInfoList)
      out.push_back(row.RankInfo + (row.IsSelect ? "*" : ""));
    return out;
  };
  KingRewardInfoPanel* shown = nullptr;
  KingRewardInfoPanel::ShowPanel(KingRewardInfoPanel::ERewardType::King, [&](KingRewardInfoPanel* p) { shown = p; });
  ASSERT_TRUE(Until([&] { return shown != nullptr; }));
  EXPECT_EQ(marks(*shown), (std::vector<std::string>{"W3", "W2", "W1"})) << "a week score of 0 marks nothing";

  // Only the score changes here, so the same three rows return and just the mark appears, on W2.
  GameControl::Instance()->AccountManager->MatchRoomManager->WorldKingRankDatas.MyData.Score = 450;
  shown->Refresh();
  EXPECT_EQ(marks(*shown), (std::vector<std::string>{"W3", "W2*", "W1"}));

  ::RankDataList& ladder = GameControl::Instance()->AccountManager->PVP1V1Manager->RankDataList;
  ladder.PlayerData._id = "me";
  ladder.PlayerData.Value = 299;
  shown->RewardType = KingRewardInfoPanel::ERewardType::PVP1V1;
  shown->Refresh();
  EXPECT_EQ(marks(*shown), (std::vector<std::string>{"D2", "D1*"}));
  EXPECT_EQ(shown->Title->text, "UI_Activity_WeekRankReward");
  KingPVPRewardStaticData::ClearStaticData();

  ASSERT_TRUE(GuildActivityQuestRewardStaticData::InitStaticData(
      "Rank,RankEnd,Type,RankString\n1,1,0,G1\n2,3,0,G2\n4,9,0,G4\n", true));
  ::GuildActivityQuestManager& quests = *GameControl::Instance()->AccountManager->GuildActivityQuestManager;
  quests.GuildActivityQuest_MemberInfo.emplace().Score = 50;
  auto& members = quests.GuildActivityQuestRankData.emplace().List;
  // One score lies above the member's 50, which gives place 2. The G2 row runs from Rank 2 to
  // RankEnd 3 and so takes the mark.
  for (int score : {80, 50, 50}) members.emplace_back().Score = score;
  shown->RewardType = KingRewardInfoPanel::ERewardType::GulidQuestRank_Guild;
  shown->Refresh();
  EXPECT_EQ(marks(*shown), (std::vector<std::string>{"G1", "G2*", "G4"})) << "equal scores share the second place";
  GuildActivityQuestRewardStaticData::ClearStaticData();
}

// The table has two Single rows for each rank, told apart by FightValue. At 6000 the rows of 5000
// are passed over and those of 10000 are listed; the Week rows must be gone after the press.
TEST_F(PVPWindowsTest, TheSingleBattleButtonListsTheSingleBandsOfTheFightValueWithoutAMark) {
  ASSERT_TRUE(KingPVPRewardStaticData::InitStaticData(
      "Type,Rank,MinRank,FightValue,RankDisplay\nSingle,1,1,5000,S1low\nSingle,1,1,10000,S1high\n"
      "Single,2,2,5000,S2low\nSingle,2,2,10000,S2high\nWeek,1,1,1,W1\nWeek,2,2,1,W2\n",
      true));
  GameControl::Instance()->AccountData()->Info->FightValue = 6000;
  // The score that marks W2 in the King list of the test above, so a missing star shows that the
  // single list does not take over the King mark.
  GameControl::Instance()->AccountManager->MatchRoomManager->WorldKingRankDatas.MyData.Score = 450;
  KingRewardInfoPanel* shown = nullptr;
  KingRewardInfoPanel::ShowPanel(KingRewardInfoPanel::ERewardType::King, [&](KingRewardInfoPanel* p) { shown = p; });
  ASSERT_TRUE(Until([&] { return shown != nullptr; }));
  engine::Transform* button = shown->transform()->Find("SingleReward");
  ASSERT_TRUE(button) << "the template carries the button";
  // Pressing the template's own button, instead of calling the method, also checks the
  // "OnSingleReward" name bound in PVPScreens::RegisterTypes.
  button->gameObject()->GetComponent<engine::Button>()->Press();
  std::vector<std::string> rows;
  for (const KingRewardItemInfo& row : shown->KingRewardItemInfoList)
    rows.push_back(row.RankInfo + (row.IsSelect ? "*" : ""));
  EXPECT_EQ(rows, (std::vector<std::string>{"S2high", "S1high"})) << "the bands at 6000, highest rank first, none marked";
  // The scroll list keeps its own count, which has to follow the new rows: two, not the two Week
  // rows plus these.
  EXPECT_EQ(shown->LoopScrollRect->totalCount, 2);
  KingPVPRewardStaticData::ClearStaticData();
}

}  // namespace
