/*
 * Tests Connection against raw sockets, with a controlled wall clock. Frames and errors arrive on
 * socket threads, so tests first wait for a visible sign, such as PendingCount or IsClose, and
 * then call Poll and check what it delivered. That split shows which events wait for Poll and
 * which do not. RecordingContext collects data, errors and closes, while the callbacks vector
 * collects the results of connecting.
 */
#include "net/Connection.h"

#include "engine/runtime/WallClock.h"
#include "net/NetClient.h"
#include "net/NetServer.h"
#include "net/testing/NetTestUtil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using net_testing::FrameBytes;
using net_testing::RawPeer;
using net_testing::RecordingContext;
using net_testing::SilentServer;
using net_testing::WaitFor;

class ConnectionTest : public ::testing::Test {
 protected:
  // A fixed start time, so that the connect timeout depends only on what a test adds with Advance.
  void SetUp() override { engine::WallClock::Set(engine::SysMillis(std::chrono::hours(24 * 365 * 50))); }
  // The clock is shared by the whole process, so it is handed back for the tests that follow.
  void TearDown() override { engine::WallClock::UseSystemClock(); }

  // A connection to `peer`, its callback's calls, polled until connected.
  std::unique_ptr<Connection> ConnectTo(RawPeer& peer) {
    auto connection = std::make_unique<Connection>(peer.endpoint(), [this](IConnection* c) { callbacks.push_back(c); });
    connection->SetContext(&context);
    peer.Accept();
    // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function
    // returning void.
    EXPECT_TRUE(WaitFor([&] { return connection->IsConnected(); }));
    // Being connected is not enough for the callback to run; this Poll makes that call.
    connection->Poll();
    return connection;
  }

  // Connections are locals of the test bodies, so they are gone before these members, which they
  // point to, are destroyed.
  RecordingContext context;
  std::vector<IConnection*> callbacks;
};

TEST_F(ConnectionTest, PollCallsBackOnceConnectedAndExchangesObjects) {
  RawPeer peer;
  auto connection = ConnectTo(peer);
  ASSERT_EQ(callbacks, std::vector<IConnection*>{connection.get()});

  connection->Send(boost::json::object{{"Ping", 1}});
  EXPECT_EQ(peer.ReadBodies(1), std::vector<std::string>{R"({"Ping":1})"});
  peer.Write(FrameBytes(R"({"Pong":1})"));
  // Waits without polling: the frame is queued by the socket thread, and the context sees it only
  // in the Poll below.
  ASSERT_TRUE(WaitFor([&] { return connection->PendingCount() == 1; }));
  connection->Poll();
  ASSERT_EQ(context.DataCount(), 1u);
  EXPECT_EQ(context.Data()[0], (boost::json::object{{"Pong", 1}}));
  connection->Poll();
  // Two more Polls have run since the connect was reported, and neither reported it again.
  EXPECT_EQ(callbacks.size(), 1u);
}

TEST_F(ConnectionTest, AtMostFiveMessagesPerPollInArrivalOrder) {
  RawPeer peer;
  auto connection = ConnectTo(peer);
  std::string burst;
  // All twelve frames go out in one write, so the receiver has to split them itself.
  for (int i = 0; i < 12; ++i) burst += FrameBytes(boost::json::serialize(boost::json::object{{"n", i}}));
  peer.Write(burst);
  // Every frame must be queued before the first Poll, or the counts per Poll would depend on
  // timing.
  ASSERT_TRUE(WaitFor([&] { return connection->PendingCount() == 12; }));

  std::vector<std::size_t> perPoll;
  for (int poll = 0; poll < 3; ++poll) {
    // DataCount keeps growing, so the share of one Poll is the difference around it.
    const std::size_t before = context.DataCount();
    connection->Poll();
    perPoll.push_back(context.DataCount() - before);
  }
  // Twelve messages at five per Poll: 5, 5, and the 2 left over.
  EXPECT_EQ(perPoll, (std::vector<std::size_t>{5, 5, 2}));
  const auto data = context.Data();
  for (int i = 0; i < 12; ++i) EXPECT_EQ(data[i].at("n").as_int64(), i);
}

TEST_F(ConnectionTest, NonObjectJsonUsesATurnAndBadJsonIsAnError) {
  RawPeer peer;
  auto connection = ConnectTo(peer);
  // Seven frames: an array, broken JSON, a, a number, b, c, d. The array and the number become
  // empty entries, which hand nothing to the context but still count towards the limit of a Poll.
  peer.Write(FrameBytes("[1,2]") + FrameBytes("{not json") + FrameBytes(R"({"a":1})") + FrameBytes("7") +
             FrameBytes(R"({"b":2})") + FrameBytes(R"({"c":3})") + FrameBytes(R"({"d":4})"));
  // The bad frame is not queued: six entries.
  ASSERT_TRUE(WaitFor([&] { return connection->PendingCount() == 6; }));
  EXPECT_TRUE(context.HasErrorContaining("error:Receivinginvalid JSON"));

  // Takes five entries: empty, a, empty, b, c. Three objects arrive, and d is left for the next
  // Poll.
  connection->Poll();
  auto data = context.Data();
  ASSERT_EQ(data.size(), 3u);
  EXPECT_EQ(data[0].at("a").as_int64(), 1);
  EXPECT_EQ(data[2].at("c").as_int64(), 3);
  connection->Poll();
  EXPECT_EQ(context.DataCount(), 4u);
  // Broken JSON costs only its own frame; the connection stays open.
  EXPECT_TRUE(connection->IsConnected());
}

TEST_F(ConnectionTest, SendBeforeConnectedIsDropped) {
  SilentServer server;
  // With the server's queue full, the connect cannot complete, which keeps the connection in its
  // connecting state for the early Send.
  ASSERT_TRUE(server.full());
  // The callback may be null when nobody needs the result.
  Connection connection(server.endpoint(), nullptr);
  connection.Send(boost::json::object{{"early", 1}});
  EXPECT_FALSE(connection.IsConnected());
  // Room in the queue: the kernel's next SYN gets through.
  server.AcceptFillers();
  ASSERT_TRUE(WaitFor([&] { return connection.IsConnected(); }));
  connection.Send(boost::json::object{{"late", 1}});
  auto& peer = server.AcceptOne();
  // TCP keeps order: had the early one gone out, it would come first.
  EXPECT_EQ(net_testing::ReadBodies(peer, 1), std::vector<std::string>{R"({"late":1})"});
}

TEST_F(ConnectionTest, PeerCloseReachesTheContextAtTheNextPoll) {
  RawPeer peer;
  auto connection = ConnectTo(peer);
  peer.CloseGracefully();
  // The socket layer knows of the close before the context does: Closed stays 0 until Poll
  // delivers it.
  ASSERT_TRUE(WaitFor([&] { return connection->GetNetBase()->IsClose(); }));
  EXPECT_EQ(context.Closed(), 0);
  connection->Poll();
  EXPECT_EQ(context.Closed(), 1);
  EXPECT_FALSE(connection->IsConnected());
  EXPECT_EQ(connection->GetNetBase(), nullptr);
  // With the endpoint already dropped, a further Poll must not report the close twice.
  connection->Poll();
  EXPECT_EQ(context.Closed(), 1);
}

TEST_F(ConnectionTest, RefusedConnectIsAnErrorThenAClose) {
  // Connecting starts in the constructor, so the refusal may come before SetContext. The test
  // therefore checks the close, which waits for Poll, and not the error notice.
  Connection connection(net_testing::RefusingEndpoint(), [this](IConnection* c) { callbacks.push_back(c); });
  connection.SetContext(&context);
  ASSERT_TRUE(WaitFor([&] { return connection.GetNetBase()->IsClose(); }));
  connection.Poll();
  EXPECT_EQ(context.Closed(), 1);
  // A refused connect calls back neither with a connection nor with null; null is kept for the
  // timeout.
  EXPECT_TRUE(callbacks.empty());
  EXPECT_FALSE(connection.IsConnected());
}

TEST_F(ConnectionTest, SocketThreadErrorsReachTheContext) {
  // Wrapped before connecting, so the context is in place before any error.
  auto client = NetClient::Create();
  Connection connection(client);
  connection.SetContext(&context);
  client->Connect(net_testing::RefusingEndpoint());
  // No Poll has run yet, so this error reached the context directly from the socket layer.
  ASSERT_TRUE(WaitFor([&] { return context.HasErrorContaining("error:Socket Connect"); }));
  ASSERT_TRUE(WaitFor([&] { return client->IsClose(); }));
  connection.Poll();
  EXPECT_EQ(context.Closed(), 1);
}

TEST_F(ConnectionTest, SilentConnectTimesOutAfterFifteenSecondsOfTheWallClock) {
  SilentServer server;
  ASSERT_TRUE(server.full());
  Connection connection(server.endpoint(), [this](IConnection* c) { callbacks.push_back(c); });
  connection.SetContext(&context);

  // 14.9 seconds is just short of the 15 second limit, so Poll must leave the connect running.
  engine::WallClock::Advance(14900ms);
  connection.Poll();
  EXPECT_EQ(connection.GetNetBase()->State(), SocketState::Connecting);
  EXPECT_TRUE(callbacks.empty());

  // The total is now 15.1 seconds, and the next Poll gives up.
  engine::WallClock::Advance(200ms);
  connection.Poll();
  EXPECT_EQ(callbacks, std::vector<IConnection*>{nullptr});
  EXPECT_TRUE(connection.GetNetBase()->IsClose());
  // The timeout takes two Polls: the first calls back with null and closes the endpoint, the
  // second tells the context of the close.
  EXPECT_EQ(context.Closed(), 0);

  connection.Poll();
  EXPECT_EQ(context.Closed(), 1);
  EXPECT_EQ(callbacks.size(), 1u);
}

TEST_F(ConnectionTest, WrapsAnAcceptedEndpoint) {
  auto listener = NetServer::Create();
  std::shared_ptr<NetServer> accepted = NetServer::Create();
  // Added before Listen, so that no client can arrive without a handler. A second NetServer takes
  // over the accepted socket, and the first goes on listening.
  listener->ConnectionRequested.Add([&](const NetSockConnectionRequestEventArgs& e) { accepted->Accept(e.Client); });
  listener->Listen(0);
  RawPeer client;
  client.ConnectTo(
      asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), static_cast<unsigned short>(listener->LocalPort())));
  // The accept finishes on its own time, and the wrapping constructor expects an endpoint that is
  // already connected.
  ASSERT_TRUE(WaitFor([&] { return accepted->State() == SocketState::Connected; }));

  Connection serverSide(accepted);
  serverSide.SetContext(&context);
  EXPECT_TRUE(serverSide.IsConnected());
  client.Write(FrameBytes(R"({"hello":1})"));
  ASSERT_TRUE(WaitFor([&] { return serverSide.PendingCount() == 1; }));
  serverSide.Poll();
  EXPECT_EQ(context.DataCount(), 1u);
  serverSide.Send(boost::json::object{{"welcome", 1}});
  EXPECT_EQ(client.ReadBodies(1), std::vector<std::string>{R"({"welcome":1})"});
  // The handler refers to the local `accepted`, which is destroyed before the listener, so
  // listening ends first.
  listener->Close("");
}

}  // namespace
