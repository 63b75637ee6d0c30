/*
 * Drives AutoMatchControl's coroutines against a recording HTTP client in place of matchmaking
 * and, where a connection is needed, a local room server or a deliberately broken one. The tests
 * start the coroutines on a control the fixture made, so StartAutoMatch and its entry checks are
 * not involved. They move time through Wait, which lets them step over half-minute waits and
 * measure query gaps. Results are read from the recorded requests, the running task count, the
 * open boxes and the room servers' own records.
 */
#include "online/rooms/AutoMatchControl.h"

#include "RoomServer.h"
#include "engine/runtime/WallClock.h"
#include "events/model/ActivityStaticData.h"
#include "foundation/core/TextSource.h"
#include "foundation/ui/MessageBoxControl.h"
#include "net/ConnectionUI.h"
#include "online/rooms/RoomAttemptWatch.h"
#include "online/rooms/testing/BrokenRoomServer.h"
#include "online/rooms/testing/RoomFixture.h"
#include "online/screens/rooms/PVELobbyControlContext.h"
#include "online/screens/rooms/PVENetMessageBox.h"

#include <asio.hpp>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace json = boost::json;
using namespace std::chrono_literals;
using room_testing::BrokenRoomServer;

// The co-op stage "1201", no room connection object, and the device clock
// held still; each frame below moves unscaled time and the device clock
// 100 ms on together.
class AutoMatchTest : public room_testing::RoomTest {
 protected:
  // The recording client goes in before any search can send a request. The base fixture's lobby
  // and room object are removed, and a frame is run, so that a search starts with no room
  // connection.
  void SetUp() override {
    RoomTest::SetUp();
    ASSERT_TRUE(ActivityStaticData::InitStaticData("ID,Type,CanPVE\nR1,NetPVE,1\n", true));
    engine::WallClock::Set(engine::SysMillis(std::chrono::sys_days(std::chrono::year(2026) / 1 / 5)));
    rec = std::make_shared<app_testing::RecordingHttpClient>();
    Game()->AccountManager->HttpManager->HttpClient = rec;
    lobby.reset();
    engine::Destroy(roomObject);
    Frames(1);
    scene = SceneStaticData::GetStaticData("1201");
    ASSERT_NE(scene, nullptr);
    control = engine::GameObject::Create("AutoMatchControl")->AddComponent<AutoMatchControl>();
  }
  void TearDown() override {
    // The index is static and would carry over into the next test, so it goes back to its initial
    // 0.
    AutoMatchControl::LastNetPlayerIndex = 0;
    if (RoomNetworkManager::Instance()) RoomNetworkManager::DestoryInstance();
    Frames(1);
    // Only tests that called ServeRooms have a server. It stops after the client's connection has
    // been destroyed and a frame has run.
    if (rooms) rooms->Stop();
    engine::WallClock::UseSystemClock();
    RoomTest::TearDown();
    ActivityStaticData::ResetForTests();
  }
  // The clock moves before the frame runs, so a coroutine resumed in that frame sees the new time.
  // Time goes in whole steps: 1 s is ten frames, and 250 ms would become three, or 300 ms.
  void Wait(std::chrono::milliseconds inTime) {
    for (auto left = inTime; left > 0ms; left -= 100ms) {
      engine::WallClock::Advance(100ms);
      rt().RunFrames(1, 0.1f);
    }
  }
  // The room connection object's template, as the game ships it.
  void ShipRoomTemplate() {
    // Call this once per test: without an overwrite option the copy throws when the files are
    // already there.
    std::filesystem::copy(std::filesystem::path(GAME_SOURCE_DIR) / "content" / "GNet", root_ / "content" / "GNet",
                          std::filesystem::copy_options::recursive);
  }
  // A room server of our own, and matchmaking naming it.
  void ServeRooms() {
    ShipRoomTemplate();
    roomserver::Settings settings;
    // The server takes the client's own version, so the two agree whatever that version is.
    settings.Version = RoomNetworkManager::RoomServerVersion();
    rooms = std::make_unique<roomserver::RoomServer>(settings);
    // Port 0 lets the system pick a free port, which the matchmaking reply below then names.
    ASSERT_GT(rooms->Start(0), 0);
    rec->replies["MatchRoomHandler.GetServerIP"] = {{"ID", ""}, {"IP", "127.0.0.1"}, {"Port", rooms->port()}};
  }
  bool TasksRunning() const { return control->RunningTaskCount() > 0; }

  const SceneStaticData* scene = nullptr;
  AutoMatchControl* control = nullptr;
  std::unique_ptr<roomserver::RoomServer> rooms;
  std::shared_ptr<app_testing::RecordingHttpClient> rec;
};

TEST_F(AutoMatchTest, LaterPlayersOfTheLastRoomSearchLongerOnePointThreeSecondsApart) {
  // The expected counts follow index * 2 + 1, with none for a negative index: 0 gives 1, 2 gives
  // 5, -1 gives 0. No reply with rooms is set, so each search uses up all its attempts.
  for (const auto& [index, queries] : std::vector<std::pair<int, std::size_t>>{{0, 1}, {2, 5}, {-1, 0}}) {
    SCOPED_TRACE(index);
    rec->sent.clear();
    std::vector<engine::SysMillis> times;
    rec->onRequest = [&](const std::string& route, const json::object&) {
      if (route == "MatchRoomHandler.QueryRoomList") times.push_back(engine::WallClock::UtcNow());
    };
    AutoMatchControl::LastNetPlayerIndex = index;
    auto found = std::make_shared<GNET::MatchRoom::RoomDBInfoContainer>();
    control->StartCoroutine(control->QueryRooms(scene, found));
    // Long enough for the longest case, whose five gaps of 1.3 s make 6.5 s plus the frames spent
    // on answers.
    Wait(10s);
    EXPECT_EQ(times.size(), queries);
    for (std::size_t i = 1; i < times.size(); ++i) EXPECT_GE(times[i] - times[i - 1], 1300ms);
    EXPECT_TRUE(found->Infos.empty());
    if (!times.empty()) {
      EXPECT_EQ(rec->Routes("MatchRoomHandler.QueryRoomList")[0].body.at("SceneId"), "1201");
    }
  }
  // The hook refers to the loop's local list of times, so it must not outlive the loop.
  rec->onRequest = {};
}

TEST_F(AutoMatchTest, AFoundRoomEndsTheSearchAndIsJoined) {
  // Index 3 would allow seven queries per search, so equal counts of queries and joins below show
  // that the first find cut the search short.
  AutoMatchControl::LastNetPlayerIndex = 3;
  rec->replies["MatchRoomHandler.QueryRoomList"] =
      json::parse(R"({"Infos":[{"_id":"42","SceneID":"1201","IP":"127.0.0.1","Port":9}]})").as_object();
  // This error does not end the attempt: the search goes on to the next room, which is why several
  // joins may be recorded within the second.
  rec->errors["MatchRoomHandler.GetRoomServerIP"] = "RoomNotFoundError";
  control->StartCoroutine(control->ProcessMatchRoom(scene));
  Wait(1s);
  ASSERT_GE(rec->Routes("MatchRoomHandler.GetRoomServerIP").size(), 1u);
  EXPECT_EQ(rec->Routes("MatchRoomHandler.GetRoomServerIP")[0].body.at("RoomID"), "42");
  EXPECT_EQ(rec->Routes("MatchRoomHandler.QueryRoomList").size(),
            rec->Routes("MatchRoomHandler.GetRoomServerIP").size())
      << "one query per search once a room is found";
}

// The stage does not let the account into the room the search found: every
// room would refuse it alike, so the searches end at once with the rule.
TEST_F(AutoMatchTest, AnEntryRuleRefusalEndsTheSearchesWithItsRule) {
  AutoMatchControl::LastNetPlayerIndex = 3;
  rec->replies["MatchRoomHandler.QueryRoomList"] =
      json::parse(R"({"Infos":[{"_id":"42","SceneID":"1201","IP":"127.0.0.1","Port":9}]})").as_object();
  rec->errors["MatchRoomHandler.GetRoomServerIP"] = "FightValueNotEnoughError";
  control->StartCoroutine(control->ProcessMatchRoom(scene));
  Wait(3s);
  // One request in 3 s shows that the refusal was not retried.
  EXPECT_EQ(rec->Routes("MatchRoomHandler.GetRoomServerIP").size(), 1u);
  EXPECT_FALSE(TasksRunning());
  EXPECT_FALSE(ConnectionUI::IsShow());
  std::vector<std::string> boxes;
  for (const MessageBoxControl* box : engine::GameObject::FindObjectsOfType<MessageBoxControl>())
    if (box->IsOpen() && box->ContentText) boxes.push_back(box->ContentText->text);
  // Comparing the whole list also proves that no second box is open.
  EXPECT_EQ(boxes, std::vector<std::string>{TextSource::Get("UI_Adventure_FightValueNotEnough")});
}

TEST_F(AutoMatchTest, AnAttemptWithoutARoomServerSearchesThreeTimesMoreThenEnds) {
  // With -1 no room list is queried, so every search goes straight to GetServerIP and its requests
  // count the searches.
  AutoMatchControl::LastNetPlayerIndex = -1;
  rec->errors["MatchRoomHandler.GetServerIP"] = "E0001";
  control->StartCoroutine(control->ProcessMatchRoom(scene));
  Wait(3s);
  // At this point the attempt may be running or over, but while it runs the connecting overlay
  // must show.
  EXPECT_TRUE(ConnectionUI::IsShow() || !TasksRunning());
  Wait(30s);
  EXPECT_EQ(rec->Routes("MatchRoomHandler.GetServerIP").size(), 4u) << "the first search and three more";
  EXPECT_FALSE(TasksRunning());
  EXPECT_FALSE(ConnectionUI::IsShow());
  std::vector<std::string> boxes;
  for (const MessageBoxControl* box : engine::GameObject::FindObjectsOfType<MessageBoxControl>())
    if (box->IsOpen() && box->ContentText) boxes.push_back(box->ContentText->text);
  EXPECT_EQ(boxes, std::vector<std::string>{TextSource::Get(RoomAttemptWatch::NoAnswerTextKey)})
      << "the player hears once that no room could be had";
}

TEST_F(AutoMatchTest, ARoomServerThatDropsOrHoldsEachConnectionIsSearchedThreeTimesMoreThenTheAttemptEnds) {
  // Outside the loop because the copy may be made only once; both modes use the same template.
  ShipRoomTemplate();
  for (const BrokenRoomServer::Mode mode : {BrokenRoomServer::Mode::Close, BrokenRoomServer::Mode::Hold}) {
    const bool holds = mode == BrokenRoomServer::Mode::Hold;
    SCOPED_TRACE(holds ? "holds the connection" : "drops the connection");
    BrokenRoomServer broken(mode);
    rec->sent.clear();
    AutoMatchControl::LastNetPlayerIndex = -1;
    rec->replies["MatchRoomHandler.GetServerIP"] = {{"ID", ""}, {"IP", "127.0.0.1"}, {"Port", broken.port()}};
    control->StartCoroutine(control->ProcessMatchRoom(scene));
    if (holds) {
      // One second short of kRoomAnswerSeconds, so the first search must still be waiting on its
      // silent connection.
      Wait(29s);
      EXPECT_EQ(rec->Routes("MatchRoomHandler.GetServerIP").size(), 1u) << "the room server has 30 s to answer";
    }
    EXPECT_TRUE(net_testing::WaitFor([&] {
      // Four silent connections use up about 4 x 30 s of game time, so each poll moves a whole
      // second; a dropped one needs no such wait.
      Wait(holds ? 1s : 100ms);
      return !TasksRunning();
    })) << "a connection that drops, or stays silent, before the room opens is a failed search";
    EXPECT_EQ(rec->Routes("MatchRoomHandler.GetServerIP").size(), 4u) << "the first search and three more";
    // Each of the four searches opened a connection of its own.
    EXPECT_EQ(broken.accepted(), 4);
    EXPECT_FALSE(ConnectionUI::IsShow());
    EXPECT_EQ(RoomNetworkManager::Instance(), nullptr);
  }
}

TEST_F(AutoMatchTest, ARoomHadAndLostGivesTheNextSearchesTheirFullThreeRetries) {
  ServeRooms();
  AutoMatchControl::LastNetPlayerIndex = -1;
  // The first two searches find no room server; the third opens a room.
  std::size_t asked = 0;
  rec->errors["MatchRoomHandler.GetServerIP"] = "E0001";
  rec->onRequest = [&](const std::string& route, const json::object&) {
    // The third request removes the error, so it gets the reply that ServeRooms set.
    if (route == "MatchRoomHandler.GetServerIP" && ++asked == 3) rec->errors.erase(std::string(route));
  };
  control->StartCoroutine(control->ProcessMatchRoom(scene));
  // The matcher has taken the box as its room.
  ASSERT_TRUE(net_testing::WaitFor([&] {
    Wait(100ms);
    PVENetMessageBox* box = control->IsWaitingRoom() ? control->PVELobbyControlContext->PVENetMessageBox.get() : nullptr;
    // Waiting for the box alone would be too early. The matcher binds itself only after setting
    // its failure count back to zero, so the binding proves the reset that this test is about.
    return box && box->BindAutoMatchControl.get() == control;
  })) << ::testing::PrintToString(rooms->Events());
  ASSERT_EQ(asked, 3u);

  // The room is lost, and no room server answers from now on.
  rec->errors["MatchRoomHandler.GetServerIP"] = "E0001";
  // Taking the connection away makes the waiting box go, which sends the matcher back to
  // searching.
  RoomNetworkManager::DestoryInstance();
  EXPECT_TRUE(net_testing::WaitFor([&] {
    Wait(100ms);
    return !TasksRunning();
  }));
  // Were the two earlier failures still counted, only two more searches would follow and the total
  // would be 5 instead of 7.
  EXPECT_EQ(asked, 3u + 4u) << "a search after the loss and three more, the earlier failures forgotten";
  EXPECT_FALSE(ConnectionUI::IsShow());
  rec->onRequest = {};
}

TEST_F(AutoMatchTest, AMasterAloneWaitsHalfTheTimeCallsAIPlayersAndStarts) {
  ServeRooms();
  // No query is made, so the player creates the room and is its master.
  AutoMatchControl::LastNetPlayerIndex = -1;
  control->StartCoroutine(control->ProcessMatchRoom(scene));
  ASSERT_TRUE(net_testing::WaitFor([&] {
    Wait(100ms);
    return control->IsWaitingRoom();
  })) << ::testing::PrintToString(rooms->Events());
  PVENetMessageBox* box = control->PVELobbyControlContext->PVENetMessageBox.get();
  ASSERT_NE(box, nullptr);
  Wait(1s);
  EXPECT_EQ(box->BindAutoMatchControl.get(), control);
  ASSERT_TRUE(net_testing::WaitFor([&] {
    Wait(100ms);
    return box->StartGameButton->activeSelf();
  })) << "the matcher pressed Ready, and the master alone may start";
  // Together with the waits above this stays short of the 60 s at which the matcher calls AI
  // players.
  Wait(50s);
  EXPECT_TRUE(TasksRunning()) << "alone, before half the wait";
  EXPECT_FALSE(rooms->WaitForEvent("AI players", 10ms));
  Wait(10s);
  EXPECT_TRUE(net_testing::WaitFor([&] {
    Wait(100ms);
    return rooms->WaitForEvent("AI players", 10ms);
  })) << "the AI button shows after 50 s and is pressed at 60 s";
  // Sixty steps of 100 ms allow 6 s, more than the four one-second waits the matcher may spend
  // before it starts.
  for (int i = 0; i < 60 && TasksRunning(); ++i) Wait(100ms);
  EXPECT_FALSE(TasksRunning()) << "at most four seconds for the AI players";
  // The start goes out at the connection's next poll.
  EXPECT_TRUE(net_testing::WaitFor([&] {
    Wait(100ms);
    return rooms->WaitForEvent("asks to start", 10ms);
  }));
}

}  // namespace
