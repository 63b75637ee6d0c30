// The dev server's hosts under clients that hold their connections: each
// case runs real sockets on loopback against the game routes or the patch
// host, and times what a player's client gets.

#include "hosts/DevServer.h"
#include "routes/GameRoutes.h"
#include "hosts/HttpHost.h"
#include "hosts/PatchRoutes.h"
#include "hosts/Tricklers.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace devserver {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr auto kAnswerWithin = std::chrono::seconds(2);
const std::string kStatusBody = R"({"data":{},"route":"AccountHandler.ServerStatus"})";
const std::string kTrickledPost =
    "POST /Router/RouterHandler.ashx HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 60\r\n\r\n" + kStatusBody;
const std::string kTrickledGet = "GET /GamePatch/android/patch.zip HTTP/1.1\r\nHost: 127.0.0.1\r\nRange: bytes=0-\r\n\r\n";
constexpr std::size_t kPatchSize = 7300;

// The game routes and a patch host with one patch file, started.
class Hosts : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGameRoutes(server);
    ASSERT_GT(server.Start(0), 0);
    char folderTemplate[] = "/tmp/patch-host-test-XXXXXX";
    ASSERT_NE(mkdtemp(folderTemplate), nullptr);
    folder = folderTemplate;
    fs::create_directories(folder / "GamePatch" / "android");
    std::mt19937 random(7);
    patch.resize(kPatchSize);
    for (char& byte : patch) byte = static_cast<char>(random());
    std::ofstream(folder / "GamePatch" / "android" / "patch.zip", std::ios::binary) << patch;
    patches = std::make_unique<PatchHost>(folder);
    ASSERT_GT(patches->Start(0), 0);
  }
  void TearDown() override {
    if (patches) patches->Stop();
    server.Stop();
    std::error_code ec;
    fs::remove_all(folder, ec);
  }

  static std::unique_ptr<httplib::Client> Client(int inPort) {
    auto client = std::make_unique<httplib::Client>("127.0.0.1", inPort);
    client->set_connection_timeout(std::chrono::seconds(5));
    client->set_read_timeout(std::chrono::seconds(5));
    client->set_keep_alive(true);
    return client;
  }

  DevServer server;
  fs::path folder;
  std::string patch;
  std::unique_ptr<PatchHost> patches;
};

TEST_F(Hosts, FortyKeptAliveClientsAreEachAnsweredWithinTwoSeconds) {
  constexpr int kClients = 40;
  constexpr int kRounds = 3;
  std::vector<std::thread> clients;
  std::vector<Clock::duration> slowest(kClients, Clock::duration::zero());
  std::vector<int> answered(kClients, 0);
  const Clock::time_point start = Clock::now();
  for (int i = 0; i < kClients; ++i)
    clients.emplace_back([&, i] {
      std::unique_ptr<httplib::Client> client = Client(server.port());
      for (int round = 0; round < kRounds; ++round) {
        std::this_thread::sleep_until(start + std::chrono::seconds(round));
        const Clock::time_point sent = Clock::now();
        httplib::Result result = client->Post(DevServer::kDefaultPath, kStatusBody, "application/json");
        slowest[i] = std::max(slowest[i], Clock::now() - sent);
        if (result && result->status == 200 && result->body.find("ServerIsOn") != std::string::npos)
          ++answered[i];
        else
          std::fprintf(stderr, "client %d, request %d: %s\n", i, round,
                       result ? result->body.c_str() : httplib::to_string(result.error()).c_str());
      }
    });
  for (std::thread& client : clients) client.join();
  for (int i = 0; i < kClients; ++i) {
    EXPECT_EQ(answered[i], kRounds) << "client " << i;
    EXPECT_LT(slowest[i], kAnswerWithin) << "client " << i;
  }
}

// Clients trickling a request into a host leave a further client answered
// at once: sixteen from the client's own address, and three hundred from
// another (more than the host has threads), whose address holds no more
// than its share of the connections.
TEST_F(Hosts, TricklingClientsLeaveAFurtherClientAnswered) {
  struct Host {
    const char* name;
    std::function<int()> port;
    std::string trickled;
    std::function<bool(httplib::Client&)> ask;
  };
  const Host hosts[] = {
      {"game routes", [&] { return server.port(); }, kTrickledPost,
       [](httplib::Client& inClient) {
         httplib::Result result = inClient.Post(DevServer::kDefaultPath, kStatusBody, "application/json");
         return result && result->body.find("ServerIsOn") != std::string::npos;
       }},
      {"patch host", [&] { return patches->port(); }, kTrickledGet,
       [&](httplib::Client& inClient) {
         httplib::Result result = inClient.Get("/GamePatch/android/patch.zip", {{"Range", "bytes=100-"}});
         return result && result->status == 206 && result->body == patch.substr(100);
       }},
  };
  const struct {
    int count;
    const char* from;
  } floods[] = {{16, "127.0.0.1"}, {300, "127.0.0.2"}};
  for (const Host& host : hosts)
    for (const auto& flood : floods) {
      SCOPED_TRACE(std::string(host.name) + ", " + std::to_string(flood.count) + " from " + flood.from);
      devserver::testing::Tricklers tricklers(host.port(), flood.count, host.trickled, flood.from);
      ASSERT_EQ(tricklers.connected(), static_cast<std::size_t>(flood.count));
      // Long enough for the host to take every trickler on.
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      std::unique_ptr<httplib::Client> client = Client(host.port());
      const Clock::time_point sent = Clock::now();
      EXPECT_TRUE(host.ask(*client));
      EXPECT_LT(Clock::now() - sent, kAnswerWithin);
    }
}

// A request whose bytes come steadily but too slowly (one every one and a
// half seconds, well within the time-out of each read) is cut off once the
// host's deadline for the whole request has passed: its connection closes
// and its thread is free again.
TEST_F(Hosts, ARequestNotInWithinTheDeadlineIsCutOff) {
  devserver::testing::Tricklers post(server.port(), 1, kTrickledPost, "127.0.0.1", std::chrono::milliseconds(1500));
  devserver::testing::Tricklers get(patches->port(), 1, kTrickledGet, "127.0.0.1", std::chrono::milliseconds(1500));
  ASSERT_EQ(post.connected() + get.connected(), 2u);
  const Clock::time_point start = Clock::now();
  while ((post.ClosedByHost() == 0 || get.ClosedByHost() == 0) &&
         Clock::now() - start < std::chrono::seconds(HttpHost::kRequestSeconds + 3))
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(post.ClosedByHost(), 1u) << "the game routes";
  EXPECT_EQ(get.ClosedByHost(), 1u) << "the patch host";
  EXPECT_GE(Clock::now() - start, std::chrono::seconds(HttpHost::kRequestSeconds - 1)) << "not before the deadline";
}

TEST_F(Hosts, ThePatchHostAnswersARangeListWithTheWholeFileOnce) {
  std::unique_ptr<httplib::Client> client = Client(patches->port());
  std::string overlapping = "bytes=0-7299";
  for (int i = 1; i < 900; ++i) overlapping += i % 2 ? ",0-" : ",100-7000";
  for (const std::string& ranges : {overlapping, std::string("bytes=0-9,20-29"), std::string("bytes=0-99,50-149")}) {
    SCOPED_TRACE(ranges.substr(0, 40));
    httplib::Result result = client->Get("/GamePatch/android/patch.zip", {{"Range", ranges}});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->body.size(), patch.size());
    EXPECT_TRUE(result->body == patch);
  }
  // The resumable download's one range goes on as it did.
  httplib::Result resumed = client->Get("/GamePatch/android/patch.zip", {{"Range", "bytes=7000-"}});
  ASSERT_TRUE(resumed);
  EXPECT_EQ(resumed->status, 206);
  EXPECT_TRUE(resumed->body == patch.substr(7000));
  EXPECT_EQ(resumed->get_header_value("Content-Range"), "bytes 7000-7299/7300");
}

}  // namespace
}  // namespace devserver

namespace devserver {
namespace {

// The game's web host serves its pages beside the routes: a visit is an
// answer of the page and a trace line of its own; a path it has no page for
// is not found.
TEST(DevServerPages, APageIsServedToAGetAndObservedAsItsRoute) {
  DevServer server;
  server.Page("/Forum.html", "<p>No threads yet.</p>");
  std::mutex mutex;
  std::vector<std::string> observed;
  server.SetObserver([&](const ReceivedRequest& inRequest, const Reply& inReply) {
    std::lock_guard lock(mutex);
    observed.push_back(inRequest.route + " -> " + std::to_string(inReply.status));
  });
  ASSERT_GT(server.Start(0), 0);
  httplib::Client client("127.0.0.1", server.port());
  client.set_read_timeout(std::chrono::seconds(5));
  const httplib::Result page = client.Get("/Forum.html");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 200);
  EXPECT_EQ(page->body, "<p>No threads yet.</p>");
  EXPECT_EQ(page->get_header_value("Content-Type"), "text/html; charset=utf-8");
  const httplib::Result missing = client.Get("/Other.html");
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->status, 404);
  server.Stop();
  EXPECT_EQ(observed, std::vector<std::string>{"GET /Forum.html -> 200"});
  EXPECT_EQ(server.RequestCount(), 1u);
}

// The login bulletin names a page of the server's own by the address the
// game reaches the server at, so the game's web view loads it from there.
TEST(DevServerPages, TheBulletinNamesAPageOfItsOwnOnTheServersWebHost) {
  for (const std::string& address : {std::string("/Bulletin.html"), std::string("https://news.example/today")}) {
    SCOPED_TRACE(address);
    DevServer server;
    GameRoutesOptions options;
    options.bulletinURL = address;
    server.Page("/Bulletin.html", "<p>News</p>");
    RegisterGameRoutes(server, std::move(options));
    ASSERT_GT(server.Start(0), 0);
    httplib::Client client("127.0.0.1", server.port());
    client.set_read_timeout(std::chrono::seconds(5));
    const std::string body = boost::json::serialize(
        boost::json::object{{"data", boost::json::object{}}, {"route", "AccountHandler.LoginBulletin"}});
    const httplib::Result answer = client.Post(DevServer::kDefaultPath, body, "application/json");
    ASSERT_TRUE(answer);
    const boost::json::value bulletin = boost::json::parse(answer->body);
    const std::string named(bulletin.at("WebBulletinURL").as_string());
    if (address.starts_with("/")) {
      EXPECT_EQ(named, "http://" + server.address() + "/Bulletin.html");
      const httplib::Result page = client.Get("/Bulletin.html");
      ASSERT_TRUE(page);
      EXPECT_EQ(page->status, 200);
    } else {
      EXPECT_EQ(named, address) << "an address of another host is passed on as it is";
    }
    server.Stop();
  }
}

}  // namespace
}  // namespace devserver
