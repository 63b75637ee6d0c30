/*
 * Drives a co-op room from the client's side, with the server's part played by the test. Messages
 * passed to FromServer reach a LobbyControl, which reports each step to a PVELobbyControlContext,
 * and that context opens and updates the waiting box. The tests run frames and then compare the
 * box, the message boxes, the messages sent to the room server and the recorded HTTP requests.
 * Bind must come before Create, because the messages go to whichever lobby control was bound last.
 * Wait moves the device clock and the frames together, so countdowns can be checked to the second.
 */
#include "battle/screens/stage/EnterSceneUIControl.h"
#include "engine/runtime/WallClock.h"
#include "events/model/ActivityStaticData.h"
#include "foundation/core/MarkupText.h"
#include "foundation/ui/CanvasControl.h"
#include "net/ConnectionUI.h"
#include "online/rooms/MatchRoomControl.h"
#include "online/rooms/testing/RoomFixture.h"
#include "online/screens/rooms/PVELobbyControlContext.h"
#include "online/screens/rooms/PVENetMessageBox.h"
#include "social/screens/ChatPanel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace json = boost::json;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace std::chrono_literals;

// The co-op stage "1201" of the activity "R1", the guild-boss stage "1301"
// of the guild-boss activity and "1401", a stage of the guild-boss type on
// the co-op activity; a co-op lobby context on the room connection object's connection,
// and the device clock held still.
class CoopRoomTest : public room_testing::RoomTest {
 protected:
  // The scene table names activities by id, and both tables are in place before Bind makes the
  // first lobby. A failed table stops the set-up through the assertion, so no test runs on half
  // the data.
  void SetUp() override {
    RoomTest::SetUp();
    ASSERT_TRUE(ActivityStaticData::InitStaticData("ID,Type,CanPVE\nR1,NetPVE,1\nG1,Gboss,1\n", true));
    ASSERT_TRUE(SceneStaticData::InitStaticData(
        "ID,Name,LevelName,LevelDesign,RandomLevelDesigns,SceneType,MinLevel,Energy,Activity,IsAllCharacter\n"
        "1201,S_1201,battle_forest,LD_1201,,5,1,0,R1,1\n"
        "1301,S_1301,battle_forest,LD_1301,,11,1,0,G1,1\n"
        "1401,S_1401,battle_forest,LD_1401,,11,1,0,R1,1\n",
        true));
    // A fixed date holds the clock still from here on. Time then passes only through Advance,
    // which lets the countdown tests expect exact values.
    engine::WallClock::Set(engine::SysMillis(std::chrono::sys_days(std::chrono::year(2026) / 1 / 5)));
    rec = std::make_shared<app_testing::RecordingHttpClient>();
    Game()->AccountManager->HttpManager->HttpClient = rec;
    Bind(std::make_shared<GNET::PVELobbyControlContext>());
  }
  void TearDown() override {
    // The context is let go while the runtime and the room fixture still exist; the clock and the
    // activity table are put back for the next test.
    pve.reset();
    engine::WallClock::UseSystemClock();
    RoomTest::TearDown();
    ActivityStaticData::ResetForTests();
  }

  // Rebinding starts a fresh room on the same connection. The new lobby control makes itself the
  // connection's context in its constructor, before the old one is replaced, so the old one's
  // destructor sees another context there and leaves it alone.
  void Bind(std::shared_ptr<GNET::PVELobbyControlContext> inContext) {
    pve = std::move(inContext);
    lobby = std::make_shared<GNET::LobbyControl>(pve.get(), client);
    manager->LobbyControl = lobby;
    manager->LobbyControlContext = pve;
  }
  // This client ("U9") creates the room "11" of the scene.
  void Create(const std::string& inScene, bool isAutoMatch = false) {
    // The net id comes first, because later messages such as RRemove and Master are compared with
    // it to tell whether they concern this client.
    FromServer({{"NetID", "U9"}});
    FromServer({{"CreateR", json::object{{"ID", "11"}, {"SceneID", inScene}, {"AutoMatch", isAutoMatch}}}});
    // Entering a room asks the canvas for the team panel and builds this player's record from it,
    // which may take several frames. The context hears of the room only after that.
    Frames(12);
  }
  void Player(const std::string& inID, bool isReady = false, bool isMaster = false) {
    FromServer({{"Data", json::object{{"AID", inID}, {"Name", "P" + inID}, {"IsReady", isReady}, {"IsMaster", isMaster}}}});
    Frames(1);
  }
  // Sends this player's record again with the ready flag set. The record replaces the stored one
  // whole, so the master flag is carried over from the lobby control.
  void Ready() { Player("U9", true, lobby->IsRoomMaster); }
  PVENetMessageBox* Box() const { return pve ? pve->PVENetMessageBox.get() : nullptr; }
  bool Shown(const engine::Ref<engine::GameObject>& inObject) const { return inObject && inObject->activeSelf(); }
  // Frames over unscaled time and the device clock together.
  void Wait(std::chrono::milliseconds inTime) {
    // Time passes in steps of 100 ms with one 0.1 s frame for each, so 30 s is 300 frames. A
    // remainder below 100 ms counts as a full step, and a zero wait runs no frame.
    for (auto left = inTime; left > 0ms; left -= 100ms) {
      engine::WallClock::Advance(100ms);
      rt().RunFrames(1, 0.1f);
    }
  }

  std::shared_ptr<GNET::PVELobbyControlContext> pve;
  // Answers the game-server requests: scripted errors, else replies.
  std::shared_ptr<app_testing::RecordingHttpClient> rec;
};

TEST_F(CoopRoomTest, AJoinRefusedByMatchmakingShowsItsBoxAndOpensNoConnection) {
  // Two error names have a text of their own; SomeOtherError has none and ends in the general
  // UI_Room_NoAnswer text.
  const std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> cases = {
      {"FightValueNotEnoughError", {{"UI_MsgBox_Msg", "UI_Adventure_FightValueNotEnough"}}},
      {"RoomNotFoundError", {{"UI_MsgBox_Msg", "UI_Room_NoRoom"}}},
      {"SomeOtherError", {{"UI_MsgBox_Msg", "UI_Room_NoAnswer"}}},
  };
  // The fixture's room goes first, so its own disconnection box is out of
  // the way.
  lobby.reset();
  RoomNetworkManager::DestoryInstance();
  Frames(2);
  MessageBoxControl::DestroyAllBox();
  Frames(1);
  for (const auto& [error, boxes] : cases) {
    rec->errors["MatchRoomHandler.GetRoomServerIP"] = error;
    GNET::MatchRoom::MatchRoomControl::ProcessJoinRoom("5");
    Frames(2);
    EXPECT_EQ(Boxes(), boxes) << error;
    EXPECT_EQ(RoomNetworkManager::Instance(), nullptr) << error << ": the old one ends, no new one is made";
    EXPECT_FALSE(ConnectionUI::IsShow()) << error;
    // The boxes are cleared after each case, since the comparison covers the complete list of open
    // boxes.
    MessageBoxControl::DestroyAllBox();
    Frames(1);
  }
  // The list of requests holds one entry for each case; the last is enough to show that the room
  // id travels in the body.
  EXPECT_EQ(rec->Routes("MatchRoomHandler.GetRoomServerIP").back().body.at("RoomID"), "5");
}

TEST_F(CoopRoomTest, EnteringOpensTheBoxAndOnlyAnAutoMatchRoomIsPostedToChat) {
  struct Case {
    std::string scene;
    bool autoMatch;
    std::size_t posts;
  };
  // The auto-match flag alone does not decide: 1201 posts once with it and not at all without it,
  // while 1301, whose activity is the guild boss, posts nothing even with it.
  for (const Case& c : {Case{"1201", true, 1}, Case{"1201", false, 0}, Case{"1301", true, 0}}) {
    SCOPED_TRACE(c.scene + (c.autoMatch ? " auto" : " manual"));
    // Requests from the case before are forgotten, so the count below belongs to this room alone.
    rec->sent.clear();
    Bind(std::make_shared<GNET::PVELobbyControlContext>());
    Create(c.scene, c.autoMatch);
    ASSERT_NE(Box(), nullptr);
    EXPECT_TRUE(Box()->gameObject()->activeSelf());
    EXPECT_EQ(Box()->PVELobbyControlContext, pve.get());
    const auto posts = rec->Routes("ChatHandler.SendMsg");
    ASSERT_EQ(posts.size(), c.posts);
    if (!posts.empty()) {
      // The quotes are part of the search, so the id has to appear as a whole text and not as
      // digits within a longer number.
      EXPECT_NE(json::serialize(posts[0].body).find("\"11\""), std::string::npos) << "the room's id";
    }
  }
}

TEST_F(CoopRoomTest, ANoMessageContextShowsNothingButStillHidesOverlayAndBox) {
  // Both kinds of context go through the same two endings, a refused join and a lost connection.
  // Only the message boxes may differ between them.
  for (const bool withBoxes : {true, false}) {
    SCOPED_TRACE(withBoxes ? "with boxes" : "without");
    Bind(withBoxes ? std::make_shared<GNET::PVELobbyControlContext>() : GNET::PVELobbyControlContext::CreateNoMessageContext());
    Create("1201");
    ASSERT_NE(Box(), nullptr);
    // The refusal reaches OnNetJoinError with the server's reason, and the lobby control then asks
    // the server to close.
    FromServer({{"JoinErr", "the room is full"}});
    Frames(1);
    EXPECT_EQ(Boxes().size(), withBoxes ? 1u : 0u);
    MessageBoxControl::DestroyAllBox();
    Frames(1);
    // The refused connection's close says nothing more.
    pve->OnDisconnect();
    Frames(1);
    EXPECT_THAT(Boxes(), IsEmpty());

    // A new context is needed here: the one above has already reported a refusal and would stay
    // silent on the disconnect, which is the very message this half looks for.
    Bind(withBoxes ? std::make_shared<GNET::PVELobbyControlContext>() : GNET::PVELobbyControlContext::CreateNoMessageContext());
    Create("1201");
    // The overlay is put up first so that its disappearance below can be seen.
    ConnectionUI::Show();
    pve->OnDisconnect();
    Frames(1);
    EXPECT_FALSE(Box()->gameObject()->activeSelf());
    EXPECT_FALSE(ConnectionUI::IsShow());
    if (withBoxes) {
      EXPECT_THAT(Boxes(), ElementsAre(std::pair<std::string, std::string>("UI_MsgBox_Confirm", "UI_Room_Disconnect")));
    } else {
      EXPECT_THAT(Boxes(), IsEmpty());
    }
    MessageBoxControl::DestroyAllBox();
    Frames(1);
  }
}

TEST_F(CoopRoomTest, OnlyTheMasterWithEveryoneReadyMayStart) {
  FromServer({{"NetID", "U9"}});
  // Joining, unlike creating, leaves IsRoomMaster false, so the first check can separate being
  // ready from being the master.
  FromServer({{"JoinR", json::object{{"ID", "11"}, {"SceneID", "1201"}}}});
  Frames(3);
  Player("U9", true);
  Player("U2", true, true);
  ASSERT_FALSE(lobby->IsRoomMaster);
  EXPECT_FALSE(pve->IsCanStart()) << "everyone is ready, but this player is not the master";
  // The message names this client's net id, which is what makes the lobby control set
  // IsRoomMaster.
  FromServer({{"Master", "U9"}});
  Frames(1);
  EXPECT_TRUE(pve->IsCanStart());
  // One new player who is not ready takes the permission away again, although the master has not
  // changed.
  Player("U3", false);
  EXPECT_FALSE(pve->IsCanStart());
}

TEST_F(CoopRoomTest, TheButtonsFollowThePlayersState) {
  Create("1201");
  PVENetMessageBox* box = Box();
  ASSERT_NE(box, nullptr);
  // This player has just entered and is not ready yet, so the ready and team buttons are offered
  // and the start is not.
  EXPECT_TRUE(Shown(box->ReadyButton) && Shown(box->TeamSettingButton) && Shown(box->CancelButton));
  EXPECT_FALSE(Shown(box->StartGameButton));
  Player("U2", false);
  Ready();
  // Both buttons have to be hidden: a shown one on either side would make the expression true.
  EXPECT_FALSE(Shown(box->ReadyButton) || Shown(box->StartGameButton)) << "ready, but U2 is not";
  Player("U2", true);
  EXPECT_TRUE(Shown(box->StartGameButton) && Shown(box->CancelButton));
  // One row for U9 and one for U2; the repeated records replaced the earlier ones and added no
  // rows.
  EXPECT_EQ(box->NetPlayerItems.size(), 2u);
  EXPECT_EQ(box->RoomID->text, "11");
}

// The room server relays what players and their rooms are called: the
// waiting box shows their tags as written.
TEST_F(CoopRoomTest, TheRoomsIdAndPlayersNamesShowTheirMarkupAsWritten) {
  FromServer({{"NetID", "U9"}});
  // Create is not used here because the room id itself carries the tag.
  FromServer({{"CreateR", json::object{{"ID", "<color=red>11"}, {"SceneID", "1201"}, {"AutoMatch", false}}}});
  Frames(12);
  FromServer({{"Data", json::object{{"AID", "U2"}, {"Name", "<size=200>Bo</size>"}, {"IsReady", false}}}});
  Frames(1);
  PVENetMessageBox* box = Box();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->RoomID->text, MarkupText::Plain("<color=red>11"));
  std::vector<std::string> names;
  for (const engine::Ref<NetPlayerItem>& row : box->NetPlayerItems)
    if (row && row->Name) names.push_back(row->Name->text);
  EXPECT_THAT(names, ::testing::Contains(MarkupText::Plain("<size=200>Bo</size>")));
  // The check above finds the name in its plain form; this one makes sure that no row still
  // contains the opening of a size tag.
  for (const std::string& name : names) EXPECT_EQ(name.find("<size"), std::string::npos) << name;
}

TEST_F(CoopRoomTest, OnlyAJoiningPlayerRestartsTheCountDown) {
  Create("1201");
  PVENetMessageBox* box = Box();
  ASSERT_NE(box, nullptr);
  Wait(30s);
  // The wait starts at 120 s, and 30 s have passed.
  EXPECT_EQ(box->GetWaitCountDown(), 90);
  // The prefix accepts both 90 and 91, as the label may be up to a second behind the value.
  EXPECT_THAT(box->CountDown->text, ::testing::StartsWith("UI_Room_Wait..9")) << "refreshed once a second";
  Player("U2");
  EXPECT_EQ(box->GetWaitCountDown(), 120) << "a player joined";
  Wait(20s);
  FromServer({{"RRemove", "U2"}});
  Frames(1);
  // The join set the wait back to 120 and 20 s have passed since, so 100 remain; the leaving
  // player must not set it back again.
  EXPECT_EQ(box->GetWaitCountDown(), 100) << "a player leaving keeps the wait";
  Player("U9", false, true);
  EXPECT_EQ(box->GetWaitCountDown(), 100) << "a changed record is no new player";
  Wait(200s);
  // 200 s is longer than the 100 s left; the value stops at 0 and does not go negative.
  EXPECT_EQ(box->GetWaitCountDown(), 0);
  EXPECT_EQ(box->CountDown->text, "UI_Room_Wait..0");
}

TEST_F(CoopRoomTest, TheCountDownShowsTheWholeSecondsLeft) {
  Create("1201");
  PVENetMessageBox* box = Box();
  ASSERT_NE(box, nullptr);
  struct Case {
    std::chrono::milliseconds since;
    int shown;
  };
  std::chrono::milliseconds waited = 0ms;
  // The time left is rounded down: after 300 ms 119.7 s remain and 119 is shown, after 30700 ms
  // 89.3 s give 89, and after 119900 ms the last 0.1 s already shows 0. Past the end it stays at
  // 0.
  for (const Case& c : {Case{0ms, 120}, Case{300ms, 119}, Case{1000ms, 119}, Case{30700ms, 89}, Case{31000ms, 89},
                        Case{119900ms, 0}, Case{121000ms, 0}}) {
    SCOPED_TRACE(c.since.count());
    // The times in the table count from the room's creation, so only the difference to the
    // previous case is waited.
    Wait(c.since - waited);
    waited = c.since;
    EXPECT_EQ(box->GetWaitCountDown(), c.shown);
  }
}

TEST_F(CoopRoomTest, TheAIButtonWaitsFiftySecondsForAMasterWithSeatsToFill) {
  struct Case {
    const char* name;
    std::string scene;
    int others;
    bool master;
    bool shown;
  };
  // This client is counted besides the others: two others make three players and leave a seat,
  // three others fill the room.
  for (const Case& c : {Case{"three players", "1201", 2, true, true}, Case{"full room", "1201", 3, true, false},
                        Case{"guild boss", "1301", 2, true, false}, Case{"not the master", "1201", 2, false, false}}) {
    SCOPED_TRACE(c.name);
    Bind(std::make_shared<GNET::PVELobbyControlContext>());
    Create(c.scene);
    for (int i = 0; i < c.others; ++i) Player("A" + std::to_string(i));
    // Creating the room made this client the master, so the flag is taken back by hand.
    if (!c.master) lobby->IsRoomMaster = false;
    // The joins above took no clock time, so the 49 s and the 51 s after the next wait count from
    // the last of them, one on each side of the limit.
    Wait(49s);
    EXPECT_FALSE(Shown(Box()->AIButton)) << "before 50 s";
    Wait(2s);
    EXPECT_EQ(Shown(Box()->AIButton), c.shown);
  }
}

TEST_F(CoopRoomTest, WithContinuousFightAReadyPlayerStartsAtTenSecondsLeft) {
  for (const bool continuous : {true, false}) {
    SCOPED_TRACE(continuous ? "continuous" : "not continuous");
    Bind(std::make_shared<GNET::PVELobbyControlContext>());
    Create("1201");
    Player("U2");
    Ready();
    // The player's last team choice; entering the room builds its record
    // from the team panel, which sets it too.
    EnterSceneUIControl::s_LastIsContinuousFight = continuous;
    // Counted afresh for each pass, because the messages of the pass before stay in the record.
    const std::size_t before = SentWith("StartR").size();
    Wait(109s);
    EXPECT_EQ(SentWith("StartR").size(), before) << "11 s left";
    Wait(2s);
    // With 9 s left the start has gone out exactly once, although U2 never became ready; without
    // the continuous choice nothing is sent.
    EXPECT_EQ(SentWith("StartR").size(), before + (continuous ? 1 : 0));
  }
}

// A player who cannot enter the room's stage (here: short of its energy,
// with no energy to buy) is never ready, and one whose energy ran out after
// it was ready leaves the room at the start instead of holding it up.
TEST_F(CoopRoomTest, ReadyAndTheStartPassTheStagesEntryChecksAndARefusedStartLeavesTheRoom) {
  // The table is replaced by one whose only stage costs energy, since those of the fixture cost
  // none and would never be refused.
  ASSERT_TRUE(SceneStaticData::InitStaticData(
      "ID,Name,LevelName,LevelDesign,RandomLevelDesigns,SceneType,MinLevel,Energy,Activity,IsAllCharacter\n"
      "1501,S_1501,battle_forest,LD_1501,,5,1,1,R1,1\n",
      true));
  Create("1501");
  PVENetMessageBox* box = Box();
  ASSERT_NE(box, nullptr);
  Account().Info->Energy = 5;  // the entry takes 6
  box->OnReady();
  Frames(3);
  EXPECT_THAT(Boxes(), ElementsAre(std::pair<std::string, std::string>{"UI_MsgBox_Msg", "UI_MsgBox_EnergyNotEnough"}));
  Confirm();
  // The refused press told the room server nothing, so the others do not see this player as ready.
  EXPECT_THAT(SentWith("IsReady"), IsEmpty());
  Account().Info->Energy = 60;
  box->OnReady();
  Frames(3);
  EXPECT_EQ(SentWith("IsReady").size(), 1u);

  Account().Info->Energy = 5;
  // The energy drops after the player became ready, and the start message then runs the entry
  // check a second time.
  FromServer({{"StartR", "LD_1501"}});
  Frames(3);
  ASSERT_EQ(Boxes().size(), 1u);
  Confirm();
  Frames(3);
  EXPECT_EQ(SentWith("RRemove").size(), 1u) << "the others go on without this player";
  // The refused start also ends the room connection object, not just the membership.
  EXPECT_EQ(RoomNetworkManager::Instance(), nullptr);
}

TEST_F(CoopRoomTest, AnInvitationTurnsTheChatToItsChannelOnceThePostIsAnswered) {
  // The panel is registered with the canvas before any invitation, as it is the object whose
  // channel the test watches.
  auto* chat = engine::GameObject::Create("Chat")->AddComponent<ChatPanel>();
  CanvasControl::Instance()->AddPanel(std::string(ChatPanel::Name), chat);
  struct Case {
    std::string scene;
    std::size_t posts;
    std::optional<ChatManager::Channel> channel;
  };
  // The stage and its activity together pick the channel: 1201 goes to Room, 1401 to Guild because
  // of its stage type, and 1301 is not posted at all.
  for (const Case& c : {Case{"1201", 1, ChatManager::Channel::Room}, Case{"1401", 1, ChatManager::Channel::Guild},
                        Case{"1301", 0, std::nullopt}}) {
    SCOPED_TRACE(c.scene);
    Bind(std::make_shared<GNET::PVELobbyControlContext>());
    Create(c.scene);
    PVENetMessageBox* box = Box();
    ASSERT_NE(box, nullptr);
    // Complex is none of the expected channels, so a turn to Room or Guild is visible and a
    // missing one is too.
    chat->_NowChannel = ChatManager::Channel::Complex;
    // Keeps this invitation clear of the three-second limit, which the invitation of the case
    // before could otherwise still trigger.
    Wait(3s);
    const std::size_t before = rec->Routes("ChatHandler.SendMsg").size();
    const std::optional<ChatManager::Channel> listedBefore = chat->ListedChannel();
    box->OnSendMsg();
    Frames(2);
    EXPECT_EQ(rec->Routes("ChatHandler.SendMsg").size(), before + c.posts);
    EXPECT_THAT(Boxes(), IsEmpty());
    if (c.channel) {
      EXPECT_EQ(chat->_NowChannel, *c.channel);
      EXPECT_EQ(chat->HighLightedChannel(), c.channel);
      EXPECT_EQ(chat->ListedChannel(), c.channel);
      EXPECT_TRUE(chat->IsAtBottom());
    } else {
      EXPECT_EQ(chat->_NowChannel, ChatManager::Channel::Complex) << "nothing posted, nothing answers";
      EXPECT_EQ(chat->ListedChannel(), listedBefore);
    }
  }
  // A second invitation within three seconds is refused with a box.
  const std::size_t posted = rec->Routes("ChatHandler.SendMsg").size();
  Bind(std::make_shared<GNET::PVELobbyControlContext>());
  Create("1201");
  Wait(3s);
  // The first invitation is accepted; the second follows 2 s later, inside the limit, so the
  // number of posts grows by one and not by two.
  Box()->OnSendMsg();
  Wait(2s);
  Box()->OnSendMsg();
  Frames(2);
  EXPECT_EQ(rec->Routes("ChatHandler.SendMsg").size(), posted + 1);
  EXPECT_THAT(Boxes(), ElementsAre(std::pair<std::string, std::string>("UI_MsgBox_Msg", "UI_MsgBox_ChatSendLimit")));
}

}  // namespace
