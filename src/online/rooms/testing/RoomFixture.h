#pragma once

#include "battle/stage/StageControl.h"
#include "battle/stage/testing/EnterSceneFixture.h"
#include "engine/core/GameObject.h"
#include "net/PollingConnection.h"
#include "net/testing/NetTestUtil.h"
#include "net/TransferConnection.h"
#include "net/WWWManager.h"
#include "online/rooms/ILobbyControlContext.h"
#include "online/rooms/LobbyControl.h"
#include "online/rooms/OnlineRooms.h"
#include "online/rooms/RoomNetworkManager.h"
#include "online/rooms/sync/RoomControl.h"
#include "online/rooms/testing/TestPolicy.h"
#include "tables/catalogue/SceneStaticData.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace room_testing {

// The room tests' stages: the co-op scene "1201" (activity "R1", a random
// level design) and the one-against-one scene "105".
inline constexpr std::string_view kRoomScenes =
    "ID,Name,LevelName,LevelDesign,RandomLevelDesigns,SceneType,MinLevel,Energy,Activity,IsAllCharacter\n"
    "1201,S_1201,battle_forest,,LD_1201_A-LD_1201_B,5,1,0,R1,1\n"
    "105,S_105,battle_forest,LD_105,,6,1,0,,1\n";

// A screen that drives a room and writes down what it is told, in order.
class RecordingLobbyContext : public GNET::ILobbyControlContext {
 public:
  GNET::LobbyControl* GetLobbyControl() const override { return lobby_; }
  void SetLobbyControl(GNET::LobbyControl* inLobbyControl) override { lobby_ = inLobbyControl; }
  void OnNetConnect() override { calls.push_back("OnNetConnect"); }
  void OnNetRefreshList() override { calls.push_back("OnNetRefreshList"); }
  void OnNetCreateRoom() override { calls.push_back("OnNetCreateRoom"); }
  void OnNetJoinRoom() override { calls.push_back("OnNetJoinRoom"); }
  void OnNetLeaveRoom() override { calls.push_back("OnNetLeaveRoom"); }
  void OnDisconnect() override { calls.push_back("OnDisconnect"); }
  void OnNetJoinError(std::string_view inReason) override {
    calls.push_back("OnNetJoinError");
    joinReason = inReason;
  }
  std::string joinReason;
  void OnNetStartRoom() override { calls.push_back("OnNetStartRoom"); }
  void OnSetRoomMaster() override { calls.push_back("OnSetRoomMaster"); }
  void OnStartEnterRoomScene() override { calls.push_back("OnStartEnterRoomScene"); }
  void OnAskStartRoom() override { calls.push_back("OnAskStartRoom"); }
  void OnNetResponseRoomStart(bool isStart) override {
    calls.push_back(isStart ? "OnNetResponseRoomStart(true)" : "OnNetResponseRoomStart(false)");
  }

  std::vector<std::string> calls;

 private:
  GNET::LobbyControl* lobby_ = nullptr;
};

// A connection that counts its polls and closes, and can drop at a chosen
// poll.
class CountingConnection : public TransferConnection {
 public:
  bool IsConnected() const override { return connected; }
  void Poll() override {
    ++polls;
    TransferConnection::Poll();
    if (polls == dropAtPoll) connected = false;
  }
  void Close() override {
    // The pair passes the close around; count this side's once.
    if (!closedOnce_) ++closes;
    closedOnce_ = true;
    TransferConnection::Close();
  }
  int polls = 0;
  int closes = 0;
  int dropAtPoll = -1;
  bool connected = true;

 private:
  bool closedOnce_ = false;
};

// The lobby of EnterSceneTest with a room scene "1201" (co-op, two level
// designs), the King PVP scene "105", the team 7 and 8 remembered, and a
// room connection object whose connection is one side of an in-memory pair;
// the test plays the room server on the other side.
class RoomTest : public stage_testing::EnterSceneTest {
 protected:
  void SetUp() override {
    EnterSceneTest::SetUp();
    BuildLobby();
    ASSERT_TRUE(SceneStaticData::InitStaticData(kRoomScenes, true));
    StageControl::SetLastP1Genre("7");
    StageControl::SetLastP2Genre("8");
    WWWManager::SetSessionID("", "s3ss10n-of-U9");
    roomObject = engine::GameObject::Create("RoomNetwork");
    manager = roomObject->AddComponent<RoomNetworkManager>();
    client = std::make_shared<CountingConnection>();
    server = std::make_shared<TransferConnection>();
    client->SetConnection(server.get());
    server->SetConnection(client.get());
    server->SetContext(&serverSide);
    manager->SetConnection(client);
    lobby = std::make_shared<GNET::LobbyControl>(&context, client);
    manager->LobbyControl = lobby;
  }
  void TearDown() override {
    lobby.reset();
    if (RoomNetworkManager* current = RoomNetworkManager::Instance()) engine::Destroy(current->gameObject());
    Frames(1);
    PollingConnection::s_TimeOut = 18;
    RoomNetworkManager::ServerSetting.reset();
    EnterSceneTest::TearDown();
  }

  // The room server says it; the client reads it at its next poll.
  void FromServer(const boost::json::object& inMessage) {
    server->Send(inMessage);
    server->Poll();
  }
  // What the client sent so far.
  std::vector<boost::json::object> Sent() {
    client->Poll();
    return serverSide.Data();
  }
  // The messages the client sent holding the key.
  std::vector<boost::json::object> SentWith(std::string_view inKey) {
    std::vector<boost::json::object> out;
    for (const boost::json::object& message : Sent())
      if (message.contains(inKey)) out.push_back(message);
    return out;
  }
  // Into the room "11" as its master, the own record built.
  void EnterAsMaster() {
    FromServer({{"NetID", "U9"}});
    FromServer({{"CreateR", boost::json::object{{"ID", "11"}, {"SceneID", "1201"}}}});
    Frames(3);
  }

  engine::GameObject* roomObject = nullptr;
  RoomNetworkManager* manager = nullptr;
  std::shared_ptr<CountingConnection> client;
  std::shared_ptr<TransferConnection> server;
  net_testing::RecordingContext serverSide;
  RecordingLobbyContext context;
  std::shared_ptr<GNET::LobbyControl> lobby;
};

}  // namespace room_testing
