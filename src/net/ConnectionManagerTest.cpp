/*
 * Tests ConnectionManager over real loopback sockets. The fixture listens on a port the system
 * picks, RawPeer clients connect to it, and each test calls Poll itself, so accepting, announcing
 * and closing happen at known points. Results are read from the connection count, the announced
 * pointers, the log and the bytes that reach the clients.
 */
#include "net/ConnectionManager.h"

#include "engine/testing/LogCapture.h"
#include "net/testing/NetTestUtil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

using net_testing::FrameBytes;
using net_testing::RawPeer;
using net_testing::RecordingContext;
using net_testing::WaitFor;

class ConnectionManagerTest : public ::testing::Test {
 protected:
  // Port 0 lets the system choose a free port, which ConnectClients reads back through LocalPort.
  void SetUp() override { ASSERT_TRUE(manager.Listen(0)); }

  // Clients connected and waiting in the accept queue.
  void ConnectClients(int count) {
    const asio::ip::tcp::endpoint to(asio::ip::address_v4::loopback(), static_cast<unsigned short>(manager.LocalPort()));
    // The kernel completes these connects from the listen backlog, so they succeed although
    // nothing has called Poll yet.
    for (int i = 0; i < count; ++i) {
      clients.push_back(std::make_unique<RawPeer>());
      clients.back()->ConnectTo(to);
    }
    // The handshake's last step reaches the listener just after connect returns.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }

  // Declared before the manager, so it is destroyed after it.
  engine::testing::LogCapture log;
  ConnectionManager manager;
  std::vector<std::unique_ptr<RawPeer>> clients;
};

TEST_F(ConnectionManagerTest, AcceptsAtMostFifteenPerPoll) {
  // Twenty clients need two Polls: the first stops at kMaxAcceptPerPoll, 15, and the second takes
  // the remaining 5.
  ConnectClients(20);
  manager.Poll();
  EXPECT_EQ(manager.ConnectionCount(), 15);
  manager.Poll();
  EXPECT_EQ(manager.ConnectionCount(), 20);
  EXPECT_EQ(log.Count("Accept socket"), 20);
}

TEST_F(ConnectionManagerTest, NewConnectionsWaitForAListenerThenArriveInOrder) {
  ConnectClients(2);
  // Accepts two clients while nobody listens; they must be held back, not lost.
  manager.Poll();
  std::vector<IConnection*> announced;
  manager.OnNewConnectionEvent.Add([&](IConnection* c) { announced.push_back(c); });
  ConnectClients(1);
  manager.Poll();
  // The two held back and the one just accepted arrive in the same Poll.
  ASSERT_EQ(announced.size(), 3u);
  // Another Poll must not announce any of them again.
  manager.Poll();
  EXPECT_EQ(announced.size(), 3u);

  // Each announced connection talks to its own client.
  RecordingContext context;
  for (IConnection* c : announced) c->SetContext(&context);
  clients[2]->Write(FrameBytes(R"({"from":2})"));
  // The bytes take a moment to cross the socket, so the manager is polled until they show up.
  ASSERT_TRUE(WaitFor([&] {
    manager.Poll();
    return context.DataCount() == 1;
  }));
  announced[2]->Send(boost::json::object{{"to", 2}});
  manager.Poll();
  // Index 2 on both sides is the same client, which shows that announcements follow connect order
  // even across two Polls.
  EXPECT_EQ(clients[2]->ReadBodies(1), std::vector<std::string>{R"({"to":2})"});
}

TEST_F(ConnectionManagerTest, ClosedConnectionsLeaveTheManager) {
  ConnectClients(3);
  manager.Poll();
  ASSERT_EQ(manager.ConnectionCount(), 3);
  // Closing the middle one of three shows that removal goes by identity, not by position.
  clients[1]->CloseGracefully();
  ASSERT_TRUE(WaitFor([&] {
    manager.Poll();
    return manager.ConnectionCount() == 2;
  }));
  EXPECT_TRUE(log.Contains("連線中斷 remove connection NowConnection count:2"));
}

TEST_F(ConnectionManagerTest, CloseStopsAccepting) {
  ConnectClients(2);
  // Both clients are already connected at the kernel by now, yet the Poll after Close must not
  // accept them.
  manager.Close();
  manager.Poll();
  EXPECT_EQ(manager.ConnectionCount(), 0);
  EXPECT_EQ(log.Count("Accept socket"), 0);
}

TEST_F(ConnectionManagerTest, ListensOnlyOnTheAddressItIsGiven) {
  // A manager of its own, since the fixture's already listens on all IPv4 addresses.
  ConnectionManager loopbackOnly;
  ASSERT_TRUE(loopbackOnly.Listen(0, asio::ip::address_v4::loopback()));
  ASSERT_GT(loopbackOnly.LocalPort(), 0);
  RawPeer client;
  client.ConnectTo({asio::ip::address_v4::loopback(), static_cast<unsigned short>(loopbackOnly.LocalPort())});
  ASSERT_TRUE(WaitFor([&] {
    loopbackOnly.Poll();
    return loopbackOnly.ConnectionCount() == 1;
  }));

  // The port is taken on 127.0.0.1, so a second listener there fails cleanly.
  ConnectionManager second;
  EXPECT_FALSE(second.Listen(loopbackOnly.LocalPort(), asio::ip::address_v4::loopback()));
  EXPECT_TRUE(log.Contains("listen on 127.0.0.1:" + std::to_string(loopbackOnly.LocalPort()) + " failed"));
}

}  // namespace
