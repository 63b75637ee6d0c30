/*
 * Runs socket connections against a test peer and checks what goes out as frames, what comes in as
 * messages and how a connection ends. The work happens in Poll: it sends what Send queued, reads
 * what has arrived and tells the context about a close, so the tests act, poll and then look at
 * the peer or at the recording context. The wall clock is set by hand, which lets idle time pass
 * without waiting. The time-out is a static member shared by the connections, so the fixture puts
 * it back around each test.
 */
#include "net/PollingConnection.h"

#include "engine/runtime/WallClock.h"
#include "net/testing/NetTestUtil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using net_testing::FrameBytes;
using net_testing::FrameWithLength;
using net_testing::RawPeer;
using net_testing::RecordingContext;
using net_testing::WaitFor;

class PollingConnectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::WallClock::Set(engine::SysMillis(std::chrono::hours(24 * 365 * 50)));
    PollingConnection::s_TimeOut = 18;
  }
  void TearDown() override {
    PollingConnection::s_TimeOut = 18;
    engine::WallClock::UseSystemClock();
  }

  template <typename T = PollingConnection>
  std::unique_ptr<T> Open() {
    // The connect finishes in the constructor, before the peer accepts, because the listening
    // socket's backlog takes it; that lets one thread play both sides.
    auto connection = std::make_unique<T>(peer.endpoint(), nullptr);
    connection->SetContext(&context);
    connection->OnConnectionClosed = [this](IConnection*) { ++closedActions; };
    peer.Accept();
    return connection;
  }
  // Polls until `done` holds; bounded.
  bool PollUntil(IConnection& connection, const std::function<bool()>& done) {
    return WaitFor([&] {
      connection.Poll();
      return done();
    });
  }
  std::vector<std::string> Errors() const { return context.Errors(); }

  RawPeer peer;
  RecordingContext context;
  int closedActions = 0;
};

TEST_F(PollingConnectionTest, ConnectCallsBackWithTheConnectionOrNull) {
  // The optional tells a callback that never ran from one that ran with null. It still holds &good
  // before the second connect, so null there proves a second call.
  std::optional<IConnection*> got;
  PollingConnection good(peer.endpoint(), [&](IConnection* c) { got = c; });
  EXPECT_EQ(got, &good);
  EXPECT_TRUE(good.IsConnected());

  PollingConnection refused(net_testing::RefusingEndpoint(), [&](IConnection* c) { got = c; });
  EXPECT_EQ(got, nullptr);
  EXPECT_FALSE(refused.IsConnected());
}

// Send only queues; Poll joins the queue into the first message, with the later ones as an array
// under "#sd". The comparison with `first` shows that the caller's own object did not gain that
// member.
TEST_F(PollingConnectionTest, MessagesBetweenTwoPollsLeaveAsOneFrame) {
  auto connection = Open();
  const boost::json::object first{{"A", 1}};
  connection->Send(first);
  connection->Send(boost::json::object{{"B", 2}});
  connection->Send(boost::json::object{{"C", 3}});
  connection->Poll();
  EXPECT_EQ(peer.ReadBodies(1), std::vector<std::string>{R"({"A":1,"#sd":[{"B":2},{"C":3}]})"});
  EXPECT_EQ(first, (boost::json::object{{"A", 1}}));

  // A message alone in the queue goes out without "#sd", and the earlier three are not sent again.
  connection->Send(boost::json::object{{"D", 4}});
  connection->Poll();
  EXPECT_EQ(peer.ReadBodies(1), std::vector<std::string>{R"({"D":4})"});
  EXPECT_TRUE(peer.NothingArrives(20ms));
}

TEST_F(PollingConnectionTest, BatchFrameIsDeliveredAsItsMessagesInOrder) {
  auto connection = Open();
  // Both frames arrive in one write. The 3 in the batch is not an object and is skipped, so the
  // count is x, B and C from the first frame and y from the second: 4.
  peer.Write(FrameBytes(R"({"x":1,"#sd":[{"B":1},3,{"C":1}]})") + FrameBytes(R"({"y":1})"));
  ASSERT_TRUE(PollUntil(*connection, [&] { return context.DataCount() == 4; }));
  const auto data = context.Data();
  EXPECT_EQ(data[0], (boost::json::object{{"x", 1}}));
  EXPECT_EQ(data[1], (boost::json::object{{"B", 1}}));
  EXPECT_EQ(data[2], (boost::json::object{{"C", 1}}));
  EXPECT_EQ(data[3], (boost::json::object{{"y", 1}}));
}

TEST_F(PollingConnectionTest, IdleCheckClosesAfterTheTimeOutUnlessSwitchedOff) {
  for (const int timeOut : {18, -1}) {
    SCOPED_TRACE(timeOut);
    PollingConnection::s_TimeOut = timeOut;
    RawPeer otherPeer;
    RecordingContext events;
    PollingConnection connection(otherPeer.endpoint(), nullptr);
    connection.SetContext(&events);
    otherPeer.Accept();

    // A received byte restarts the count.
    engine::WallClock::Advance(10s);
    otherPeer.Write(FrameBytes("{}"));
    ASSERT_TRUE(PollUntil(connection, [&] { return events.DataCount() == 1; }));
    // The clock stands 28 s past the start but exactly 18 s past the last byte: reaching the limit
    // does not close, passing it at 19 s does.
    engine::WallClock::Advance(18s);
    connection.Poll();
    EXPECT_EQ(events.Closed(), 0);

    engine::WallClock::Advance(1s);
    connection.Poll();
    if (timeOut < 0) {
      EXPECT_EQ(events.Closed(), 0);
      EXPECT_TRUE(connection.IsConnected());
      continue;
    }
    EXPECT_EQ(events.Errors(), (std::vector<std::string>{"CheckTime", "Update Close", "呼叫PollingConnection.Close"}));
    EXPECT_EQ(events.Closed(), 1);
    EXPECT_FALSE(connection.IsConnected());
  }
}

TEST_F(PollingConnectionTest, UnreadableFrameClosesTheConnection) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"invalid JSON", FrameBytes("{bad"), "ReadData Exception:invalid JSON"},
      {"not an object", FrameBytes("[1]"), "ReadData Exception:frame does not hold a JSON object"},
      {"negative length", FrameWithLength(-5), "ReadData Exception:frame length -5"},
      {"oversize length", FrameWithLength(FrameCodec::kMaxBodyLength + 1), "ReadData Exception:frame length"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RawPeer otherPeer;
    RecordingContext events;
    PollingConnection connection(otherPeer.endpoint(), nullptr);
    int actions = 0;
    connection.SetContext(&events);
    connection.OnConnectionClosed = [&](IConnection*) { ++actions; };
    otherPeer.Accept();
    // The good frame in front must still be delivered and the one behind must not, hence one
    // message in all although three frames arrive together.
    otherPeer.Write(FrameBytes(R"({"ok":1})") + c.bytes + FrameBytes(R"({"after":1})"));
    ASSERT_TRUE(PollUntil(connection, [&] { return events.Closed() == 1; }));
    EXPECT_EQ(events.DataCount(), 1u);
    const auto errors = events.Errors();
    ASSERT_EQ(errors.size(), 5u);
    EXPECT_EQ(errors[0].rfind(c.error, 0), 0u) << errors[0];
    EXPECT_EQ(errors[1], "呼叫PollingConnection.Close");
    EXPECT_EQ(errors[2], "_socket.Connected");
    EXPECT_EQ(errors[3], "Update Close");
    EXPECT_EQ(actions, 1);
  }
}

TEST_F(PollingConnectionTest, HandlerFailureClosesTheConnection) {
  struct Throwing : RecordingContext {
    void OnDataReceive(IConnection*, const boost::json::object&) override { throw std::runtime_error("handler broke"); }
  } events;
  auto connection = Open();
  // Takes the place of the fixture's context, so the exception leaves the handler inside Poll,
  // which reports its text as a read failure and closes instead of letting it reach the caller.
  connection->SetContext(&events);
  peer.Write(FrameBytes("{}"));
  ASSERT_TRUE(PollUntil(*connection, [&] { return !events.Errors().empty(); }));
  EXPECT_EQ(events.Errors().at(0), "ReadData Exception:handler broke");
  EXPECT_FALSE(connection->IsConnected());
}

// Sends only part of each frame, like a send the platform cut short.
class ShortSendConnection : public PollingConnection {
 public:
  using PollingConnection::PollingConnection;

 protected:
  // Reports success with 3 bytes, so only the comparison of lengths can reveal the failure.
  std::size_t SendGathered(const std::array<asio::const_buffer, 2>&, std::error_code& ec) override {
    ec.clear();
    return 3;
  }
};

TEST_F(PollingConnectionTest, ShortSendReportsTheLengthsAndCloses) {
  auto connection = Open<ShortSendConnection>();
  connection->Send(boost::json::object{{"A", 1}});
  connection->Poll();
  EXPECT_EQ(Errors(), std::vector<std::string>{"Send Length error:12  result:3"});
  EXPECT_FALSE(connection->IsConnected());
  // The short send closes the socket at once, but the context is told by this second Poll; had the
  // first told it too, the count would be 2.
  connection->Poll();
  EXPECT_EQ(context.Closed(), 1);
  EXPECT_EQ(closedActions, 1);
  EXPECT_TRUE(context.HasErrorContaining("_socket.Connected"));
}

TEST_F(PollingConnectionTest, PeerEndingTheStreamIsNoticedWithTheIdleCheckOff) {
  PollingConnection::s_TimeOut = -1;
  auto connection = Open();
  peer.CloseGracefully();
  ASSERT_TRUE(PollUntil(*connection, [&] { return context.Closed() == 1; }));
  EXPECT_EQ(Errors().at(0), "_socket.Connected");
  EXPECT_EQ(closedActions, 1);
  // Polling a closed connection repeats the notices.
  connection->Poll();
  EXPECT_EQ(context.Closed(), 2);
}

TEST_F(PollingConnectionTest, CloseTellsTheContextAtTheNextPoll) {
  auto connection = Open();
  connection->Close();
  EXPECT_EQ(Errors(), std::vector<std::string>{"呼叫PollingConnection.Close"});
  EXPECT_EQ(connection->GetSocketState(), SocketState::Closed);
  // Close logs and changes the state at once but leaves the notice to Poll, so code waiting for it
  // has to keep polling.
  EXPECT_EQ(context.Closed(), 0);
  connection->Poll();
  EXPECT_EQ(context.Closed(), 1);
}

// The server's side of a client that connects and then never reads.
TEST_F(PollingConnectionTest, AcceptedConnectionCutsASendThatAStalledReaderHoldsUp) {
  asio::io_context io;
  asio::ip::tcp::acceptor listener(io, asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), 0));
  RawPeer reader;
  reader.ConnectTo(listener.local_endpoint());
  PollingConnection served(listener.accept());
  served.SetContext(&context);

  EXPECT_FALSE(served.HasQueued());
  // Far more than the two socket buffers hold.
  served.Send(boost::json::object{{"Big", std::string(8 * 1024 * 1024, 'x')}});
  EXPECT_TRUE(served.HasQueued());
  const auto start = std::chrono::steady_clock::now();
  served.Poll();
  const auto took = std::chrono::steady_clock::now() - start;

  // The queue is emptied even though the frame went out short. Poll gives up after the limit for
  // accepted connections, and the test allows 5 s on top for a slow machine.
  EXPECT_FALSE(served.HasQueued());
  EXPECT_LT(took, PollingConnection::kAcceptedSendTimeOut + 5s);
  EXPECT_TRUE(context.HasErrorContaining("Send Length error")) << "the frame went out short";
  EXPECT_FALSE(served.IsConnected());
  served.Poll();
  EXPECT_EQ(context.Closed(), 1);
}

}  // namespace
