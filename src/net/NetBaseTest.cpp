#include "net/NetBase.h"

#include "net/NetClient.h"
#include "net/NetServer.h"
#include "net/testing/NetTestUtil.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using net_testing::FrameBytes;
using net_testing::FrameWithLength;
using net_testing::RawPeer;
using net_testing::WaitFor;

// What an endpoint raised, from whichever thread. The record is shared with
// the handlers, so a late event after the test has moved on lands safely.
class Recorder {
 public:
  explicit Recorder(NetBase& endpoint) : state_(std::make_shared<State>()) {
    endpoint.DataArrived.Add([s = state_](const NetSockDataArrivalEventArgs& e) {
      std::lock_guard lock(s->mutex);
      s->bodies.emplace_back(e.Data.begin(), e.Data.end());
    });
    endpoint.ErrorReceived.Add([s = state_](const NetSockErrorReceivedEventArgs& e) {
      std::lock_guard lock(s->mutex);
      s->errors.push_back(e.Function + ": " + e.Message());
    });
    endpoint.Disconnected.Add([s = state_](const NetSocketDisconnectedEventArgs& e) {
      std::lock_guard lock(s->mutex);
      s->reasons.push_back(e.Reason);
    });
    endpoint.Connected.Add([s = state_](const NetSocketConnectedEventArgs& e) {
      std::lock_guard lock(s->mutex);
      s->connectedFrom = e.SourceIP;
    });
  }
  std::vector<std::string> Bodies() const { return Locked(&State::bodies); }
  std::vector<std::string> Errors() const { return Locked(&State::errors); }
  std::vector<std::string> Reasons() const { return Locked(&State::reasons); }
  std::string ConnectedFrom() const { return Locked(&State::connectedFrom); }
  bool HasError(const std::string& part) const {
    for (const auto& e : Errors()) {
      if (e.find(part) != std::string::npos) return true;
    }
    return false;
  }
  // Disconnected comes last of a close.
  bool WaitDisconnected() const {
    return WaitFor([&] { return !Reasons().empty(); });
  }

 private:
  struct State {
    std::mutex mutex;
    std::vector<std::string> bodies;
    std::vector<std::string> errors;
    std::vector<std::string> reasons;
    std::string connectedFrom;
  };
  template <typename T>
  T Locked(T State::*field) const {
    std::lock_guard lock(state_->mutex);
    return (*state_).*field;
  }
  std::shared_ptr<State> state_;
};

// A NetClient connected to a raw peer on loopback.
class NetBaseLoopback : public ::testing::Test {
 protected:
  void SetUp() override {
    client = NetClient::Create();
    recorder = std::make_unique<Recorder>(*client);
    client->Connect(peer.endpoint());
    peer.Accept();
    ASSERT_TRUE(WaitFor([&] { return client->State() == SocketState::Connected; }));
  }
  void TearDown() override { client->Close("test over"); }

  // Writes the chunks one by one, each only once the client has buffered
  // everything before it, so every cut really reaches the reader.
  void WriteInChunks(const std::vector<std::string>& chunks) {
    for (const auto& chunk : chunks) {
      const std::size_t before = recorder->Bodies().size();
      const std::size_t buffered = client->BufferedBytes();
      peer.Write(chunk);
      ASSERT_TRUE(WaitFor([&] {
        return client->BufferedBytes() != buffered || recorder->Bodies().size() != before || client->IsClose();
      }));
    }
  }

  RawPeer peer;
  std::shared_ptr<NetClient> client;
  std::unique_ptr<Recorder> recorder;
};

TEST_F(NetBaseLoopback, FrameReaderHandlesSplitJoinedGarbageAndEmptyFrames) {
  const std::string a = FrameBytes(R"({"a":1})");
  const std::string b = FrameBytes(R"({"b":2})");
  struct Case {
    const char* name;
    std::vector<std::string> chunks;
    std::vector<std::string> bodies;
  };
  const std::vector<Case> cases = {
      {"split inside the length", {a.substr(0, 3), a.substr(3)}, {R"({"a":1})"}},
      {"split in three", {a.substr(0, 1), a.substr(1, 6), a.substr(7)}, {R"({"a":1})"}},
      {"two joined", {a + b}, {R"({"a":1})", R"({"b":2})"}},
      {"one and a half", {a + b.substr(0, 4), b.substr(4)}, {R"({"a":1})", R"({"b":2})"}},
      {"leading garbage", {"garbage", a}, {R"({"a":1})"}},
      {"zero length", {FrameBytes("")}, {""}},
  };
  std::vector<std::string> expected;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteInChunks(c.chunks);
    expected.insert(expected.end(), c.bodies.begin(), c.bodies.end());
    ASSERT_TRUE(WaitFor([&] { return recorder->Bodies().size() >= expected.size(); }));
    EXPECT_EQ(recorder->Bodies(), expected);
    EXPECT_EQ(client->BufferedBytes(), 0u);
  }
  EXPECT_EQ(client->State(), SocketState::Connected);
  EXPECT_TRUE(recorder->Errors().empty());
}

TEST_F(NetBaseLoopback, GarbageWithoutMarkerWaitsForMoreData) {
  WriteInChunks({"abc"});
  EXPECT_EQ(client->BufferedBytes(), 3u);
  WriteInChunks({FrameBytes("{}")});
  ASSERT_TRUE(WaitFor([&] { return recorder->Bodies().size() == 1; }));
  EXPECT_EQ(client->BufferedBytes(), 0u);
}

TEST_F(NetBaseLoopback, OutOfRangeLengthReportsAndCloses) {
  for (const std::int32_t length : {-1, FrameCodec::kMaxBodyLength + 1}) {
    SCOPED_TRACE(length);
    RawPeer otherPeer;
    auto endpoint = NetClient::Create();
    Recorder events(*endpoint);
    endpoint->Connect(otherPeer.endpoint());
    otherPeer.Accept();
    ASSERT_TRUE(WaitFor([&] { return endpoint->State() == SocketState::Connected; }));
    otherPeer.Write(FrameBytes("{}") + FrameWithLength(length) + FrameBytes("{}"));
    ASSERT_TRUE(events.WaitDisconnected());
    EXPECT_EQ(events.Bodies(), std::vector<std::string>{"{}"});
    EXPECT_TRUE(events.HasError("Receiving: frame length " + std::to_string(length)));
    EXPECT_EQ(events.Reasons(), std::vector<std::string>{"Bad Frame Length"});
  }
}

TEST_F(NetBaseLoopback, HandlerFailureIsReportedAndReadingGoesOn) {
  std::atomic<int> calls{0};
  client->DataArrived.Add([&](const NetSockDataArrivalEventArgs&) {
    if (calls++ == 0) throw std::runtime_error("handler broke");
  });
  peer.Write(FrameBytes("1") + FrameBytes("2"));
  ASSERT_TRUE(WaitFor([&] { return recorder->Bodies().size() == 2; }));
  EXPECT_TRUE(recorder->HasError("Receiving: handler broke"));
  EXPECT_EQ(client->State(), SocketState::Connected);
}

TEST_F(NetBaseLoopback, ConcurrentSendsNeverInterleaveOnTheWire) {
  constexpr int kThreads = 4;
  constexpr int kEach = 250;
  std::vector<std::thread> senders;
  for (int t = 0; t < kThreads; ++t) {
    senders.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) client->Send(fmt::format(R"({{"t":{},"i":{},"pad":"{}"}})", t, i, std::string(300, 'p')));
    });
  }
  for (auto& s : senders) s.join();
  const auto bodies = peer.ReadBodies(kThreads * kEach);
  ASSERT_EQ(bodies.size(), static_cast<std::size_t>(kThreads * kEach));
  std::vector<int> next(kThreads, 0);
  for (const auto& body : bodies) {
    const auto object = boost::json::parse(body).as_object();
    const auto t = object.at("t").as_int64();
    // Each sender's messages arrive whole and in its own order.
    EXPECT_EQ(object.at("i").as_int64(), next[t]++);
  }
}

TEST_F(NetBaseLoopback, RefusedBodiesAreReportedAndNotSent) {
  client->Send(std::string());
  client->Send(std::span<const std::uint8_t>());
  client->Send("{}");
  EXPECT_TRUE(recorder->HasError("Send: data cannot be empty"));
  EXPECT_TRUE(recorder->HasError("Send: data cannot be null"));
  EXPECT_EQ(peer.ReadBodies(1), std::vector<std::string>{"{}"});
  EXPECT_TRUE(peer.NothingArrives(std::chrono::milliseconds(50)));
}

TEST_F(NetBaseLoopback, OneDisconnectedHoweverManyCloses) {
  std::vector<std::thread> closers;
  for (int i = 0; i < 4; ++i) closers.emplace_back([&] { client->Close("closer"); });
  peer.CloseGracefully();
  for (auto& c : closers) c.join();
  ASSERT_TRUE(recorder->WaitDisconnected());
  EXPECT_EQ(client->State(), SocketState::Closed);
  client->Close("again");
  // Give any stray second close every chance to show up.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_EQ(recorder->Reasons().size(), 1u);
}

TEST_F(NetBaseLoopback, PeerEndingTheStreamClosesWithItsReason) {
  struct Case {
    const char* name;
    bool reset;
    const char* reason;
  };
  for (const Case c : {Case{"orderly end", false, "No Bytes Received"}, Case{"reset", true, "Remote Socket Closed"}}) {
    SCOPED_TRACE(c.name);
    RawPeer otherPeer;
    auto endpoint = NetClient::Create();
    Recorder events(*endpoint);
    endpoint->Connect(otherPeer.endpoint());
    otherPeer.Accept();
    ASSERT_TRUE(WaitFor([&] { return endpoint->State() == SocketState::Connected; }));
    if (c.reset) {
      otherPeer.Reset();
    } else {
      otherPeer.CloseGracefully();
    }
    ASSERT_TRUE(events.WaitDisconnected());
    EXPECT_EQ(events.Reasons(), std::vector<std::string>{c.reason});
  }
}

TEST_F(NetBaseLoopback, CloseReportsWhatWasLeftUnread) {
  struct Case {
    std::string bytes;
    std::string report;
  };
  for (const Case& c : {Case{"12345", "Close Buffer: Unprocessed data 5 bytes"},
                        Case{FrameBytes("0123456789").substr(0, 8),
                             "Close Buffer: Incomplete Message (3 of 10 bytes received)"}}) {
    SCOPED_TRACE(c.report);
    RawPeer otherPeer;
    auto endpoint = NetClient::Create();
    Recorder events(*endpoint);
    endpoint->Connect(otherPeer.endpoint());
    otherPeer.Accept();
    ASSERT_TRUE(WaitFor([&] { return endpoint->State() == SocketState::Connected; }));
    otherPeer.Write(c.bytes);
    ASSERT_TRUE(WaitFor([&] { return endpoint->BufferedBytes() == c.bytes.size(); }));
    endpoint->Close("done");
    ASSERT_TRUE(events.WaitDisconnected());
    EXPECT_TRUE(events.HasError(c.report));
    EXPECT_EQ(endpoint->BufferedBytes(), 0u);
  }
}

TEST(NetClient, ConnectWhileConnectingReportsAndCloses) {
  net_testing::SilentServer server;
  ASSERT_TRUE(server.full());
  auto client = NetClient::Create();
  Recorder events(*client);
  client->Connect(server.endpoint());
  client->Connect(server.endpoint());
  EXPECT_TRUE(events.HasError("Connect: Cannot connect socket is Connecting"));
  ASSERT_TRUE(events.WaitDisconnected());
  EXPECT_EQ(events.Reasons(), std::vector<std::string>{"Connect Exception"});
}

TEST(NetClient, RefusedConnectCloses) {
  auto client = NetClient::Create();
  Recorder events(*client);
  client->Connect(net_testing::RefusingEndpoint());
  ASSERT_TRUE(events.WaitDisconnected());
  ASSERT_TRUE(WaitFor([&] { return !events.Errors().empty(); }));
  EXPECT_EQ(events.Reasons(), std::vector<std::string>{"Socket Connect Exception"});
  EXPECT_TRUE(events.HasError("Socket Connect:"));
}

TEST(NetServer, AcceptedClientsExchangeFramesBothWays) {
  auto server = NetServer::Create();
  std::mutex mutex;
  std::vector<std::shared_ptr<NetServer>> accepted;
  server->ConnectionRequested.Add([&](const NetSockConnectionRequestEventArgs& e) {
    auto side = NetServer::Create();
    side->DataArrived.Add([side = side.get()](const NetSockDataArrivalEventArgs& d) {
      side->Send(std::string("echo:") + std::string(d.Data.begin(), d.Data.end()));
    });
    side->Accept(e.Client);
    std::lock_guard lock(mutex);
    accepted.push_back(side);
  });
  server->Listen(0);
  ASSERT_EQ(server->State(), SocketState::Listening);
  ASSERT_GT(server->LocalPort(), 0);

  const asio::ip::tcp::endpoint to(asio::ip::address_v4::loopback(), static_cast<unsigned short>(server->LocalPort()));
  std::vector<std::shared_ptr<NetClient>> clients;
  std::vector<std::unique_ptr<Recorder>> recorders;
  for (int i = 0; i < 3; ++i) {
    clients.push_back(NetClient::Create());
    recorders.push_back(std::make_unique<Recorder>(*clients.back()));
    clients.back()->Connect(to);
  }
  for (std::size_t i = 0; i < clients.size(); ++i) {
    ASSERT_TRUE(WaitFor([&] { return clients[i]->State() == SocketState::Connected; }));
    clients[i]->Send(std::to_string(i));
  }
  for (std::size_t i = 0; i < clients.size(); ++i) {
    ASSERT_TRUE(WaitFor([&] { return recorders[i]->Bodies().size() == 1; }));
    EXPECT_EQ(recorders[i]->Bodies().at(0), "echo:" + std::to_string(i));
    EXPECT_EQ(recorders[i]->ConnectedFrom(), "127.0.0.1");
    clients[i]->Close("done");
  }
  server->Close("");
  ASSERT_TRUE(WaitFor([&] { return server->State() == SocketState::Closed; }));
  std::lock_guard lock(mutex);
  for (auto& side : accepted) side->Close("done");
}

}  // namespace
