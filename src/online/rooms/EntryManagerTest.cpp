/*
 * Tests the fetching of the room-server list over real loopback sockets, against the room server
 * itself, a listener that stays silent and a peer scripted by the test. Game time advances only
 * when a test steps the runtime, while the sockets work in real time on their own threads. The
 * tests therefore mix frame steps with short sleeps. The stored list and the settings are global
 * and are reset around each test.
 */
#include "online/rooms/EntryManager.h"

#include "app/MiscSetting.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/LogCapture.h"
#include "net/testing/NetTestUtil.h"
#include "online/rooms/RoomNetworkManager.h"

#include "RoomServer.h"

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using GNET::MatchRoom::EntryManager;

// Accepts every connection on 127.0.0.1 and says nothing; counts them.
class SilentListener {
 public:
  // Port 0 lets the system choose a free one, which port() then reports. The acceptor does not
  // block, so the thread's loop comes back to look at the stop flag.
  SilentListener() : acceptor_(io_, asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), 0)) {
    acceptor_.non_blocking(true);
    thread_ = std::thread([this] { Run(); });
  }
  ~SilentListener() {
    // The flag is set before the join; the other way round the join would wait for a loop that
    // never ends.
    stop_ = true;
    thread_.join();
  }
  int port() const { return acceptor_.local_endpoint().port(); }
  int accepted() const { return accepted_.load(); }

 private:
  void Run() {
    while (!stop_) {
      std::error_code ec;
      asio::ip::tcp::socket socket = acceptor_.accept(ec);
      if (ec) {
        std::this_thread::sleep_for(1ms);
        continue;
      }
      // The sockets are kept open, because a closed one would tell the client that the server had
      // finished and remove the component.
      sockets_.push_back(std::move(socket));
      ++accepted_;
    }
  }

  asio::io_context io_;
  asio::ip::tcp::acceptor acceptor_;
  // Only the listener's thread touches them until it is joined.
  std::vector<asio::ip::tcp::socket> sockets_;
  std::atomic<int> accepted_{0};
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

class Entry : public engine::testing::EngineTest {
 protected:
  static constexpr float kStep = 0.25f;

  void SetUp() override {
    EngineTest::SetUp();
    MiscSetting::ResetForTests();
    RoomNetworkManager::ServerSetting.reset();
  }
  void TearDown() override {
    // The runtime and its components go first, so that nothing is left to store a list after the
    // reset.
    runtime_.reset();
    RoomNetworkManager::ServerSetting.reset();
    MiscSetting::ResetForTests();
    EngineTest::TearDown();
  }

  engine::Ref<EntryManager> MakeEntry(int inPort) {
    MiscSetting::Instance().EntryIP = "127.0.0.1";
    MiscSetting::Instance().EntryPort = inPort;
    return engine::GameObject::Create("Entry")->AddComponent<EntryManager>();
  }
  // Steps frames until `done` holds, giving the socket threads real time
  // between them; false after the limit.
  bool StepUntil(const std::function<bool()>& done, std::chrono::milliseconds inLimit = 10s) {
    // The limit is in real time, as the game clock says nothing about how far the sockets have
    // come.
    const auto end = std::chrono::steady_clock::now() + inLimit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      rt().Step(1.0f / 30);
      std::this_thread::sleep_for(2ms);
    }
    return true;
  }
  static boost::json::object List(int inPort) {
    return {{"Servers", boost::json::array{boost::json::object{{"_id", inPort}, {"IP", "10.0.0.1"}, {"Port", inPort}}}}};
  }
};

TEST_F(Entry, TheRoomServersEntryPortGivesTheListAndItsCloseRemovesTheComponent) {
  roomserver::RoomServer server;
  const int roomPort = server.Start(0, 0);
  ASSERT_GT(roomPort, 0);
  engine::testing::LogCapture log;
  engine::Ref<EntryManager> entry = MakeEntry(server.entryPort());
  ASSERT_TRUE(StepUntil([&] { return !entry; })) << "the entry server closes after \"Close\"";
  ASSERT_TRUE(RoomNetworkManager::ServerSetting);
  ASSERT_EQ(RoomNetworkManager::ServerSetting->Servers.size(), 1u);
  // The port in the list is the one Start returned, so the list describes this very server.
  EXPECT_EQ(RoomNetworkManager::ServerSetting->Servers[0].Port, roomPort);
  EXPECT_EQ(RoomNetworkManager::ServerSetting->Servers[0].IP, "127.0.0.1");
  EXPECT_TRUE(log.Contains("Entry:{\"Servers\""));

  // With the list stored, a new component goes without a connection.
  engine::Ref<EntryManager> again = MakeEntry(server.entryPort());
  rt().Step(1.0f / 30);
  EXPECT_FALSE(again);
  // Gives an unwanted second connection time to show up in the server's events before they are
  // counted.
  std::this_thread::sleep_for(200ms);
  int sent = 0;
  // Each matching line adds one; a total of 1 means that only the first component was served.
  for (const std::string& line : server.Events()) sent += line.find("entry: sent") != std::string::npos;
  EXPECT_EQ(sent, 1);
}

TEST_F(Entry, ASilentServerSeesANewConnectionEveryTenSecondsOfGameTimeAndNoneWhileItIsPaused) {
  SilentListener listener;
  engine::Ref<EntryManager> entry = MakeEntry(listener.port());
  ASSERT_TRUE(net_testing::WaitFor([&] { return listener.accepted() == 1; }));
  // 39 steps of 0.25 s make 9.75 s, just under the limit.
  for (int i = 0; i < 39; ++i) rt().Step(kStep);
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(listener.accepted(), 1) << "9.75 s of game time";
  // The 40th step reaches 10 s, which is not yet more than the limit; the 41st, at 10.25 s, starts
  // the retry.
  rt().Step(kStep);
  rt().Step(kStep);
  EXPECT_TRUE(net_testing::WaitFor([&] { return listener.accepted() == 2; }));

  engine::Time::SetTimeScale(0);
  // 25 s of frames at time scale 0 leave game time where it was.
  for (int i = 0; i < 100; ++i) rt().Step(kStep);
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(listener.accepted(), 2) << "a paused game does not retry";
  EXPECT_TRUE(entry);
  engine::Time::SetTimeScale(1);
}

TEST_F(Entry, TwoListsInARowTheSecondReplacesTheFirstAndEachIsAnsweredWithClose) {
  net_testing::RawPeer server;
  // Accept waits for the client, so it runs on its own thread while the component is made here.
  std::thread accepting([&] { server.Accept(); });
  engine::Ref<EntryManager> entry = MakeEntry(server.endpoint().port());
  accepting.join();
  // Both lists go out in one write, so the receiver has to split them at the frame borders.
  server.Write(net_testing::FrameBytes(boost::json::serialize(List(1111))) +
               net_testing::FrameBytes(boost::json::serialize(List(2222))));
  ASSERT_TRUE(StepUntil([] {
    return RoomNetworkManager::ServerSetting && RoomNetworkManager::ServerSetting->Servers.size() == 1 &&
           RoomNetworkManager::ServerSetting->Servers[0].Port == 2222;
  }));
  const std::vector<std::string> answers = server.ReadBodies(2);
  EXPECT_EQ(answers, (std::vector<std::string>{R"({"Close":1})", R"({"Close":1})"}));
  EXPECT_TRUE(entry) << "the entry server has not closed yet";

  // Only the server's close removes the component; the two answers alone did not.
  server.CloseGracefully();
  EXPECT_TRUE(StepUntil([&] { return !entry; }));
}

}  // namespace
