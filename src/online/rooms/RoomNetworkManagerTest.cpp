/*
 * Follows the manager from connecting to teardown: heartbeat timing, the closing sequence, failed
 * and successful connects, replaced instances and scene loads. Tests of an established room use
 * the fixture's manager with its client and serverSide ends, while the StartConnect tests remove
 * that room and connect a fresh manager to a local socket. Destruction takes effect when a frame
 * runs, so the frames between a Destroy and its checks are part of each test.
 */
#include "online/rooms/RoomNetworkManager.h"

#include "battle/scene/BattleStageControl.h"
#include "engine/runtime/Time.h"
#include "engine/scenes/SceneManager.h"
#include "engine/testing/LogCapture.h"
#include "net/testing/NetTestUtil.h"
#include "online/rooms/testing/RoomFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using room_testing::CountingConnection;
using room_testing::RecordingLobbyContext;
using room_testing::RecordingPolicy;
using room_testing::RoomTest;
using ::testing::ElementsAre;
namespace json = boost::json;

// Writes down the unscaled time of each heartbeat it is asked to send.
class ClockedConnection : public TransferConnection {
 public:
  void Send(const json::object& inData) override {
    if (inData.contains("HB")) beats.push_back(engine::Time::unscaledTime());
    TransferConnection::Send(inData);
  }
  std::vector<float> beats;
};

using RoomNetworkManagerTest = RoomTest;

TEST_F(RoomNetworkManagerTest, TheHeartbeatGoesFromTheFirstFrameEveryThreeSecondsOfUnscaledTime) {
  auto clocked = std::make_shared<ClockedConnection>();
  manager->SetConnection(clocked);
  const float start = engine::Time::unscaledTime();
  engine::Time::SetTimeScale(0);
  // With the time scale at 0 only unscaled time advances, so a timer on scaled time would not
  // reach its second beat. Seventy frames of 0.1 seconds make 7 seconds: beats fall near 0, 3 and
  // 6 seconds after the first, and a fourth at 9 is out of reach.
  rt().RunFrames(70, 0.1f);
  // The scale is global, so it is put back before an assertion can leave the test.
  engine::Time::SetTimeScale(1);
  ASSERT_EQ(clocked->beats.size(), 3u);
  const float first = clocked->beats[0];
  EXPECT_LE(first - start, 0.1f + 1e-4f) << "in the first frame with the connection";
  // A beat goes in the first frame at or after its due time, so it may be one frame of 0.1 seconds
  // late; the 1e-4 absorbs float rounding.
  EXPECT_NEAR(clocked->beats[1] - first, 3.0f, 0.1f + 1e-4f);
  EXPECT_NEAR(clocked->beats[2] - first, 6.0f, 0.1f + 1e-4f);
}

TEST_F(RoomNetworkManagerTest, GoingWhileConnectedSaysClosePollsSixTimesThenCloses) {
  Frames(1);
  // The frame before this gets the ordinary polling under way; clearing the count leaves only the
  // polls of the teardown.
  client->polls = 0;
  const std::size_t before = serverSide.DataCount();
  engine::Destroy(roomObject);
  Frames(1);
  // The count is exact: one more regular poll from Update in the destroying frame would make it
  // seven.
  EXPECT_EQ(client->polls, RoomNetworkManager::kClosePolls);
  EXPECT_EQ(client->closes, 1);
  ASSERT_GT(serverSide.DataCount(), before);
  EXPECT_EQ(serverSide.Data().back(), (json::object{{"Close", 1}})) << "the last word";
  EXPECT_THAT(context.calls, ElementsAre("OnDisconnect")) << "the lobby control tells its screen";
  EXPECT_EQ(RoomNetworkManager::Instance(), nullptr);
  EXPECT_EQ(client->Context(), nullptr) << "the connection points at nothing that is gone";
}

TEST_F(RoomNetworkManagerTest, AfterTheDisconnectionNothingIsSent) {
  Frames(1);
  const std::size_t before = serverSide.DataCount();
  // Called directly, in place of the notice a closed connection would bring.
  manager->OnDisconnection();
  EXPECT_EQ(manager->Connection(), nullptr);
  Frames(2);
  // OnDestroy has run by now and found no connection, so there was neither a close message nor a
  // Close call.
  EXPECT_EQ(serverSide.DataCount(), before);
  EXPECT_EQ(client->closes, 0);
  EXPECT_EQ(RoomNetworkManager::Instance(), nullptr);
}

TEST_F(RoomNetworkManagerTest, AnUnreachableServerTellsTheContextShowsTheBoxAndAnswersFalse) {
  // The fixture's room is ended first, with a frame for its destruction, so that its teardown does
  // not mix with the new attempt.
  engine::Destroy(roomObject);
  Frames(1);
  auto* fresh = engine::GameObject::Create("RoomNetwork")->AddComponent<RoomNetworkManager>();
  RoomServer::Entry::ServerInfo server;
  const auto refusing = net_testing::RefusingEndpoint();
  server.IP = "127.0.0.1";
  server.Port = refusing.port();
  RecordingLobbyContext screen;
  // An optional tells a callback that never ran from one that answered false.
  std::optional<bool> answer;
  fresh->StartConnect(server, &screen, [&](bool ok) { answer = ok; });
  EXPECT_EQ(answer, false);
  EXPECT_THAT(screen.calls, ElementsAre("OnDisconnect"));
  Frames(2);
  EXPECT_THAT(Boxes(), ElementsAre(std::pair<std::string, std::string>("UI_MsgBox_Confirm", "UI_MsgBox_NetError")));
  EXPECT_EQ(fresh->Connection(), nullptr);
  EXPECT_EQ(fresh->LobbyControl, nullptr);
  EXPECT_EQ(RoomNetworkManager::Instance(), fresh) << "it stays until the next attempt ends it";
  EXPECT_EQ(PollingConnection::s_TimeOut, -1);
}

TEST_F(RoomNetworkManagerTest, AReachableServerGetsALobbyControlAsItsConnectionsContext) {
  engine::Destroy(roomObject);
  Frames(1);
  auto* fresh = engine::GameObject::Create("RoomNetwork")->AddComponent<RoomNetworkManager>();
  net_testing::RawPeer peer;
  RoomServer::Entry::ServerInfo server;
  server.IP = "127.0.0.1";
  server.Port = peer.endpoint().port();
  RecordingLobbyContext screen;
  std::optional<bool> answer;
  fresh->StartConnect(server, &screen, [&](bool ok) { answer = ok; });
  // The system completes the TCP handshake for a listening socket before the program accepts, so
  // the blocking StartConnect can return first even though both ends share this thread.
  peer.Accept();
  ASSERT_EQ(answer, true);
  ASSERT_NE(fresh->LobbyControl, nullptr);
  EXPECT_EQ(fresh->Connection()->Context(), fresh->LobbyControl.get());
  EXPECT_EQ(screen.GetLobbyControl(), fresh->LobbyControl.get());
  EXPECT_EQ(fresh->NowServerInfo->Port, server.Port);

  // The first frame's heartbeat goes out at the next poll.
  Frames(2);
  const std::vector<std::string> bodies = peer.ReadBodies(1);
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(json::parse(bodies[0]), json::parse(R"({"HB":1})"));

  // The server closing is how a room ends.
  peer.CloseGracefully();
  // The close is noticed by a poll, then passes through the lobby control to OnDisconnection, and
  // the object goes after that, so the number of frames is left open.
  ASSERT_TRUE(net_testing::WaitFor([&] {
    Frames(1);
    return RoomNetworkManager::Instance() == nullptr;
  }));
  // Exactly one call: the destruction that follows the close must not tell the screen a second
  // time.
  EXPECT_THAT(screen.calls, ElementsAre("OnDisconnect"));
}

TEST_F(RoomNetworkManagerTest, ANewAttemptInTheSameFrameKeepsItsInstance) {
  // No frame runs between this and the new object, so the old one's OnDestroy comes after the new
  // one's Awake. Clearing s_Instance there without comparing it would lose the new manager.
  RoomNetworkManager::DestoryInstance();
  EXPECT_EQ(RoomNetworkManager::Instance(), nullptr);
  auto* next = engine::GameObject::Create("RoomNetwork")->AddComponent<RoomNetworkManager>();
  EXPECT_EQ(RoomNetworkManager::Instance(), next);
  Frames(1);
  EXPECT_EQ(RoomNetworkManager::Instance(), next) << "the old object's end does not forget the new one";
}

TEST_F(RoomNetworkManagerTest, TheRoomAndItsConnectionOutliveASceneLoad) {
  EnterAsMaster();
  // Only the DontDestroyOnLoad in Awake carries the object, and with it the connection, across
  // this load.
  engine::SceneManager::LoadScene("lobby");
  Frames(3);
  ASSERT_EQ(RoomNetworkManager::Instance(), manager);
  EXPECT_EQ(manager->Connection(), client.get());
  EXPECT_TRUE(RoomNetworkManager::IsInLobbyRoom());
  EXPECT_EQ(client->closes, 0);
}

TEST_F(RoomNetworkManagerTest, OnlyTheFirstSceneLoadAfterARoomBattleEndsTheRoom) {
  EXPECT_FALSE(RoomNetworkManager::IsInLobbyRoom()) << "before the create reply";
  EXPECT_EQ(RoomNetworkManager::GetRoomControl(), nullptr);
  // There is no room control yet, so this call must pass without effect; the GOver count further
  // down relies on that.
  RoomNetworkManager::OnGameOver();
  EnterAsMaster();
  EXPECT_TRUE(RoomNetworkManager::IsInLobbyRoom());

  // Gathering.
  RoomNetworkManager::OnOverBattleScene();
  Frames(1);
  ASSERT_EQ(RoomNetworkManager::Instance(), manager);

  // On the way into the battle: started, no policy yet.
  FromServer({{"StartR", "LD_1201_A"}});
  // The start message created the room control and left its value as the level design, but
  // BattlePolicy is still null, so the next call must return early.
  ASSERT_NE(RoomNetworkManager::GetRoomControl(), nullptr);
  RoomNetworkManager::OnOverBattleScene();
  Frames(1);
  ASSERT_EQ(RoomNetworkManager::Instance(), manager);
  EXPECT_EQ(RoomNetworkManager::TakeNowLevelDesign(), "LD_1201_A");
  EXPECT_EQ(RoomNetworkManager::TakeNowLevelDesign(), "") << "taken once";

  RoomNetworkManager::OnGameOver();
  // One message in all, since the earlier call had no room control to send through.
  EXPECT_EQ(SentWith("GOver").size(), 1u);

  // In battle, then the next load.
  RoomNetworkManager::GetRoomControl()->BattlePolicy = std::make_shared<RecordingPolicy>();
  engine::GameObject::Create("Battle")->AddComponent<BattleStageControl>();
  ASSERT_NE(BattleStageControl::Instance(), nullptr);
  // Policy and battle stage are now both present, which is the full condition for ending the room.
  RoomNetworkManager::OnOverBattleScene();
  Frames(1);
  EXPECT_EQ(RoomNetworkManager::Instance(), nullptr);
  EXPECT_EQ(RoomControl::Instance(), nullptr);
}

}  // namespace
