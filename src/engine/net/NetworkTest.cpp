/*
 * Runs a host and two clients inside one process and checks what reaches each peer's copies of the
 * player objects. The Probe component records commands, remote calls and hooks, and the Peer
 * manager records its notices. Messages travel through posted callbacks, so tests act, advance a
 * number of frames and then compare the copies. The fixture builds the template and the peers;
 * JoinAll connects them in the order that fixes their connection ids.
 */
#include "engine/net/NetworkBehaviour.h"
#include "engine/net/NetworkClient.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/net/NetworkManager.h"
#include "engine/net/NetworkServer.h"
#include "engine/net/NetworkWriter.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A networked component that records what reaches each copy.
class Probe : public engine::NetworkBehaviour {
 public:
  int Level = 0;
  std::string Label;
  std::string Extra;
  std::vector<std::string> heard;
  std::vector<std::string> labelHooks;
  int commandsRun = 0;
  bool started = false;
  bool readFailed = false;

  void CmdRaise(int inLevel, const std::string& inWhy) { SendCommand(&Probe::InvokeCmdRaise, inLevel, inWhy); }
  void RpcShout(const std::string& inText) { SendRpc(&Probe::InvokeRpcShout, inText); }
  // Has no hook, unlike SetLabel, so the tests cover both forms of SetSyncVar.
  void SetLevel(int inLevel) { SetSyncVar(&Probe::Level, inLevel); }
  void SetLabel(std::string inLabel) { SetSyncVar(&Probe::Label, std::move(inLabel), &Probe::OnLabel); }

  // Writes Extra, which is not a synchronised value, so a copy can receive it only through the
  // serialised state.
  bool OnSerialize(engine::NetworkWriter& writer, bool) override {
    writer.Write(Extra);
    writer.Write(static_cast<std::int32_t>(Level));
    return true;
  }
  void OnDeserialize(engine::NetworkReader& reader, bool) override {
    Extra = reader.ReadString();
    // Reads Level to keep in step with the writer but discards it. A correct Level on a new copy
    // therefore proves that the synchronised value arrived, not this state.
    reader.ReadInt32();
    readFailed = reader.failed();
  }

 protected:
  void Start() override { started = true; }

 private:
  // Runs on the server's copy, where it changes a synchronised value and then makes a remote call,
  // so one command exercises both ways back to the clients.
  void InvokeCmdRaise(int inLevel, const std::string& inWhy) {
    ++commandsRun;
    SetLevel(inLevel);
    RpcShout(inWhy);
  }
  void InvokeRpcShout(const std::string& inText) { heard.push_back(inText); }
  void OnLabel(std::string inLabel) {
    labelHooks.push_back(inLabel);
    // Stores the value as well as recording it, so Label is right on a copy where the hook handled
    // the change.
    Label = inLabel;
  }
};

// A manager that writes down its notices.
class Peer : public engine::NetworkManager {
 public:
  std::vector<std::string> notices;

 protected:
  void OnStartServer() override { notices.push_back("start server"); }
  void OnStopServer() override { notices.push_back("stop server"); }
  void OnStartClient(engine::NetworkClient&) override { notices.push_back("start client"); }
  void OnStopClient() override { notices.push_back("stop client"); }
  void OnServerAddPlayer(int inConnectionId) override {
    notices.push_back("add player " + std::to_string(inConnectionId));
    // The base call makes and spawns the player. The notice is written first, so it appears even
    // if no player can be made.
    NetworkManager::OnServerAddPlayer(inConnectionId);
  }
  void OnClientDisconnect(engine::NetworkClient& inClient) override {
    notices.push_back("client disconnected");
    // The base call stops the client, which is why "stop client" follows "client disconnected" in
    // the expected lists.
    NetworkManager::OnClientDisconnect(inClient);
  }
};

class Network : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::RegisterNetworkComponents();
    // One template serves every peer: the server instantiates it and the clients register it, so
    // Probe has the same component index on all copies.
    player_ = engine::GameObject::CreateAsset("Player");
    player_->AddComponent<engine::NetworkIdentity>();
    player_->AddComponent<Probe>();
    host = MakePeer("Host");
    a = MakePeer("A");
    b = MakePeer("B");
  }
  void TearDown() override {
    // Stops the peers while the base fixture is still up. StopHost also suits a peer that is just
    // a client, and the null check covers a SetUp that ended early.
    for (Peer* peer : {host, a, b})
      if (peer) peer->StopHost();
    EngineTest::TearDown();
  }

  Peer* MakePeer(const std::string& name) {
    Peer* peer = engine::GameObject::Create(name)->AddComponent<Peer>();
    peer->playerPrefab = player_;
    return peer;
  }
  // The default leaves room for a whole join, which takes several posted steps: the client is told
  // it is connected, it asks for a player, and the spawn reaches the others.
  void Frames(int n = 6) { rt().RunFrames(n); }
  // Host, then A and B joined, every player made everywhere.
  void JoinAll() {
    // This order gives the host connection 0, A 1 and B 2. A failed ASSERT here leaves JoinAll but
    // does not end the test that called it.
    ASSERT_TRUE(host->StartHost());
    ASSERT_TRUE(a->StartClient());
    ASSERT_TRUE(b->StartClient());
    Frames();
  }
  // The copy that client holds of the player object owned by `owner`.
  static Probe* CopyOf(Peer* holder, Peer* owner) {
    // Both peers must have a client at this point. With owner A the connection is 1, so the match
    // is the player object whose owner is 1; null means the holder has no such copy.
    const int connection = owner->client()->connectionId();
    for (engine::NetworkIdentity* id : holder->client()->Objects())
      if (id->isPlayer() && id->ownerConnectionId() == connection) return id->GetComponent<Probe>();
    return nullptr;
  }

  engine::GameObject* player_ = nullptr;
  Peer* host = nullptr;
  Peer* a = nullptr;
  Peer* b = nullptr;
};

TEST_F(Network, EveryClientHoldsACopyOfEveryPlayerAndOnlyItsOwnIsLocal) {
  JoinAll();
  // The numbers are connection ids, and their order shows that players are requested in the order
  // the clients joined.
  EXPECT_THAT(host->notices, ElementsAre("start server", "start client", "add player 0", "add player 1", "add player 2"));
  for (Peer* holder : {host, a, b}) {
    SCOPED_TRACE(holder->gameObject()->name());
    ASSERT_EQ(holder->client()->Objects().size(), 3u);
    for (Peer* owner : {host, a, b}) {
      Probe* copy = CopyOf(holder, owner);
      ASSERT_NE(copy, nullptr);
      EXPECT_EQ(copy->isLocalPlayer(), holder == owner);
      EXPECT_EQ(copy->hasAuthority(), holder == owner);
      // The host's client lists the server's own objects, so isServer and isClient are both true
      // there, while A's and B's copies are client copies alone.
      EXPECT_EQ(copy->isServer(), holder == host) << "the host's copies are the server's";
      EXPECT_TRUE(copy->isClient());
      EXPECT_EQ(copy->netId(), CopyOf(host, owner)->netId()) << "one id on every peer";
      EXPECT_EQ(copy->FindLocalObject(copy->netId()), copy->identity());
      EXPECT_EQ(copy->transform()->parent(), holder->PeerRoot()->transform());
      EXPECT_TRUE(copy->started);
    }
  }
  EXPECT_NE(CopyOf(a, a), CopyOf(b, a)) << "each client makes its own copy";
  EXPECT_EQ(CopyOf(a, a)->FindLocalObject(9999), nullptr);
}

TEST_F(Network, ACommandRunsOnTheServersCopyAndItsRemoteCallOnEveryCopy) {
  JoinAll();
  // A owns this object, so the command is accepted: the server's copy sets Level to 5 and shouts
  // "up", and both results come back to all three peers.
  CopyOf(a, a)->CmdRaise(5, "up");
  EXPECT_EQ(CopyOf(host, a)->commandsRun, 0) << "nothing arrives in the frame it was sent";
  Frames(3);
  EXPECT_EQ(CopyOf(host, a)->commandsRun, 1);
  EXPECT_EQ(CopyOf(a, a)->commandsRun, 0) << "the body runs on the server only";
  for (Peer* holder : {host, a, b}) {
    EXPECT_THAT(CopyOf(holder, a)->heard, ElementsAre("up")) << holder->gameObject()->name();
    EXPECT_EQ(CopyOf(holder, a)->Level, 5) << holder->gameObject()->name();
    // B's player has the same component, so an empty list shows that calls are addressed to one
    // object and not to every Probe.
    EXPECT_THAT(CopyOf(holder, b)->heard, IsEmpty());
  }

  CopyOf(host, host)->SetLabel("blue");
  Frames(2);
  EXPECT_THAT(CopyOf(host, host)->labelHooks, IsEmpty()) << "the server sets the field itself";
  EXPECT_EQ(CopyOf(host, host)->Label, "blue");
  EXPECT_THAT(CopyOf(a, host)->labelHooks, ElementsAre("blue"));
  EXPECT_THAT(CopyOf(b, host)->labelHooks, ElementsAre("blue"));

  // A does not run the server, so this sets the field on its own copy and sends nothing to the
  // others.
  CopyOf(a, host)->SetLabel("mine");
  Frames(2);
  EXPECT_EQ(CopyOf(a, host)->Label, "mine") << "a client's change stays with its copy";
  EXPECT_EQ(CopyOf(b, host)->Label, "blue");
  EXPECT_EQ(CopyOf(host, host)->Label, "blue");
}

TEST_F(Network, CommandsFromACopyThatDoesNotOwnTheObjectAndRemoteCallsFromAClientAreDropped) {
  JoinAll();
  // Capturing starts after the join, so the count of two warnings below comes from the commands
  // that follow.
  engine::testing::LogCapture log;
  CopyOf(b, a)->CmdRaise(7, "not yours");
  // The host holds the server's copy, but its connection is 0 and the owner is 1, so the command
  // is refused just like B's.
  CopyOf(host, a)->CmdRaise(7, "not the host's either");
  CopyOf(a, a)->RpcShout("from a client");
  Frames(3);
  EXPECT_EQ(CopyOf(host, a)->commandsRun, 0);
  for (Peer* holder : {host, a, b}) EXPECT_THAT(CopyOf(holder, a)->heard, IsEmpty());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "does not own"), 2);
  EXPECT_TRUE(log.Contains("not a running server's"));

  // Here connection and owner are both 0, so the same kind of call from the host goes through.
  CopyOf(host, host)->CmdRaise(2, "host");
  Frames(3);
  EXPECT_EQ(CopyOf(host, host)->commandsRun, 1) << "the host's own player takes the host's commands";
}

TEST_F(Network, AClientThatJoinsLaterStartsFromTheSyncedValuesAndTheInitialState) {
  ASSERT_TRUE(host->StartHost());
  ASSERT_TRUE(a->StartClient());
  Frames();
  Probe* hostPlayer = CopyOf(host, host);
  // A plain assignment that sends nothing: A, already joined, keeps an empty Extra, while B gets
  // it from the state serialised when it is accepted.
  hostPlayer->Extra = "written at spawn";
  hostPlayer->SetLevel(3);
  hostPlayer->SetLabel("late");
  ASSERT_TRUE(b->StartClient());
  Frames();
  Probe* late = CopyOf(b, host);
  ASSERT_NE(late, nullptr);
  EXPECT_EQ(late->Level, 3);
  EXPECT_EQ(late->Label, "late");
  // SetLabel has a hook, yet the stored value is applied to B's new copy without calling it.
  EXPECT_THAT(late->labelHooks, IsEmpty()) << "the initial state runs no hooks";
  EXPECT_EQ(late->Extra, "written at spawn");
  EXPECT_FALSE(late->readFailed);
  EXPECT_EQ(CopyOf(a, host)->Extra, "") << "A's copy was made before";
}

TEST_F(Network, ValuesSetBeforeTheSpawnTravelWithTheObject) {
  ASSERT_TRUE(host->StartHost());
  ASSERT_TRUE(a->StartClient());
  Frames();
  // A fresh instance has network id 0 and no server yet; SetLabel stores its value in the identity
  // until the spawn sends it.
  engine::GameObject* thing = engine::Instantiate(*player_);
  thing->GetComponent<Probe>()->SetLabel("before");
  ASSERT_TRUE(host->server()->Spawn(thing));
  EXPECT_FALSE(host->server()->Spawn(thing)) << "once only";
  Frames(2);
  const engine::NetworkInstanceId id = thing->GetComponent<engine::NetworkIdentity>()->netId();
  engine::NetworkIdentity* copy = a->client()->Find(id);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetComponent<Probe>()->Label, "before");
  // The owner is -1, so authority falls to the server's copy: A's copy is refused and the original
  // below is accepted.
  EXPECT_FALSE(copy->hasAuthority()) << "the server's own object";
  EXPECT_TRUE(thing->GetComponent<engine::NetworkIdentity>()->hasAuthority());
}

TEST_F(Network, NumberedMessagesReachTheHandlerOfEveryClient) {
  JoinAll();
  std::vector<std::string> got;
  for (Peer* peer : {host, a, b}) {
    const std::string who = peer->gameObject()->name();
    peer->client()->RegisterHandler(48, [&got, who](const engine::NetworkMessage& m) { got.push_back(who + m.text); });
  }
  engine::testing::LogCapture log;
  host->server()->SendToAll(48, "!");
  // Nobody registered 49, so each of the three clients logs one warning.
  host->server()->SendToAll(49);
  Frames(2);
  // Sorted because the test does not depend on which client is served first.
  std::sort(got.begin(), got.end());
  EXPECT_THAT(got, ElementsAre("A!", "B!", "Host!"));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no handler for message 49"), 3);
}

TEST_F(Network, AClientThatLeavesTakesItsPlayerAndAServerThatStopsDisconnectsEveryone) {
  JoinAll();
  // Read before the stop, because CopyOf needs A's client and that is null afterwards.
  const engine::NetworkInstanceId aPlayer = CopyOf(a, a)->netId();
  a->StopClient();
  EXPECT_EQ(a->client(), nullptr);
  Frames();
  EXPECT_EQ(host->client()->Find(aPlayer), nullptr);
  EXPECT_EQ(b->client()->Find(aPlayer), nullptr);
  // Three players less A's leaves those of the host and B.
  EXPECT_EQ(host->client()->Objects().size(), 2u);
  EXPECT_EQ(a->PeerRoot()->transform()->childCount(), 0) << "its copies are gone";

  host->StopHost();
  Frames();
  // B did not stop itself: the dropped connection raised the disconnect notice, whose default
  // handling stops the client.
  EXPECT_THAT(b->notices, ElementsAre("start client", "client disconnected", "stop client"));
  EXPECT_EQ(b->client(), nullptr);
  EXPECT_EQ(b->PeerRoot()->transform()->childCount(), 0);
  EXPECT_EQ(host->PeerRoot()->transform()->childCount(), 0) << "the server's objects are destroyed";
  EXPECT_EQ(engine::NetworkServer::Active(), nullptr);
}

TEST_F(Network, DestroyingTheServersCopyTakesEveryCopyAway) {
  JoinAll();
  Probe* bOnHost = CopyOf(host, b);
  const engine::NetworkInstanceId id = bOnHost->netId();
  // Goes through the engine's Destroy and not the server's, so it is the identity's OnDestroy that
  // must unspawn the object.
  engine::Destroy(bOnHost->gameObject());
  Frames();
  for (Peer* holder : {host, a, b}) EXPECT_EQ(holder->client()->Find(id), nullptr) << holder->gameObject()->name();
  // B is still connected, so CopyOf may be called; it just has no player any more.
  EXPECT_EQ(CopyOf(b, b), nullptr);
}

TEST_F(Network, APeerWhoseRootIsInactiveTakesCallsWithoutRunningFrames) {
  ASSERT_TRUE(host->StartHost());
  // Deactivated before the client starts, so the copies are made under an inactive parent and
  // Start does not run on them.
  b->PeerRoot()->SetActive(false);
  ASSERT_TRUE(b->StartClient());
  Frames();
  Probe* offstage = CopyOf(b, host);
  ASSERT_NE(offstage, nullptr);
  EXPECT_FALSE(offstage->started);
  CopyOf(host, host)->CmdRaise(1, "still heard");
  Frames(3);
  // Remote calls are delivered to the component directly and do not wait for it to have started.
  EXPECT_THAT(offstage->heard, ElementsAre("still heard"));
}

TEST_F(Network, AClientWithoutAServerHearsItIsDisconnectedAndASecondServerIsRefused) {
  // StartClient returns true even though no server listens; the failure arrives later as a
  // disconnect notice.
  ASSERT_TRUE(a->StartClient());
  Frames(2);
  EXPECT_THAT(a->notices, ElementsAre("start client", "client disconnected", "stop client"));
  EXPECT_EQ(a->client(), nullptr);

  ASSERT_TRUE(host->StartServer());
  engine::testing::LogCapture log;
  EXPECT_FALSE(b->StartServer());
  EXPECT_TRUE(log.Contains("another server"));
  host->StopServer();
  // StopServer releases the process-wide slot at once, so B can listen without a frame in between.
  EXPECT_TRUE(b->StartServer()) << "the port is free again";
}

TEST_F(Network, TheTransportMustBeUpAndTheMatchmakerReadsTheApplicationsId) {
  JoinAll();
  a->ShutdownTransport();
  EXPECT_EQ(a->client(), nullptr);
  EXPECT_FALSE(a->isTransportUp());
  EXPECT_FALSE(a->StartClient());
  a->InitTransport();
  // One, not two: the transport is up from construction without InitTransport having run.
  EXPECT_EQ(a->transportInits(), 1);
  EXPECT_TRUE(a->StartClient());
  EXPECT_TRUE(host->client()) << "another peer's transport is its own";

  engine::PlayerPrefs::SetString(engine::NetworkMatch::ApplicationIdKey, "100200");
  a->StartMatchMaker();
  ASSERT_NE(a->matchMaker(), nullptr);
  EXPECT_EQ(a->matchMaker()->applicationId, 100200u);
  engine::PlayerPrefs::SetString(engine::NetworkMatch::ApplicationIdKey, "12x");
  b->StartMatchMaker();
  // The leading 12 is not accepted by itself, so the id keeps its default.
  EXPECT_EQ(b->matchMaker()->applicationId, 0u);
}

TEST(NetworkReader, ReadsWhatWasWrittenAndNothingBeyond) {
  engine::NetworkWriter writer;
  writer.Write("text");
  writer.Write(true);
  writer.Write(std::uint32_t{7});
  engine::NetworkReader reader(writer.values());
  EXPECT_EQ(reader.ReadString(), "text");
  EXPECT_TRUE(reader.ReadBoolean());
  // Checked before the mismatch, so the failure below can come only from reading the unsigned 7 as
  // a signed value.
  EXPECT_FALSE(reader.failed());
  EXPECT_EQ(reader.ReadInt32(), 0) << "an unsigned value is not read as a signed one";
  EXPECT_TRUE(reader.failed());
  EXPECT_EQ(reader.ReadString(), "") << "past the end";
  EXPECT_EQ(reader.remaining(), 0u);
}

}  // namespace
