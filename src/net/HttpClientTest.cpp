/*
 * Runs an HttpClient against a real HTTP server on loopback and checks what goes over the wire,
 * what reaches the callback and what ends up in the log. Each test starts a TestServer whose reply
 * function plays the game server, sends through the Request helper and examines the Outcome. The
 * helper reads its result as soon as the client's request returns, so the tests depend on the
 * callback running inside that call. Reply functions run on a server thread, the assertions on the
 * test thread.
 */
#include "net/HttpClient.h"

#include "engine/testing/LogCapture.h"
#include "net/WWWManager.h"
#include "net/testing/NetTestUtil.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

// A game-server stand-in on a free loopback port; `reply` answers each post.
class TestServer {
 public:
  // The port is bound before the thread starts, so port_ is already known when the constructor
  // returns. The wait keeps a test from sending, or the destructor from stopping, before the
  // server reports that it is running.
  explicit TestServer(std::function<void(const httplib::Request&, httplib::Response&)> reply) {
    server_.Post("/Router/RouterHandler.ashx", [this, reply](const httplib::Request& req, httplib::Response& res) {
      {
        // Handlers run on the server's threads while a test may call requests(), hence the lock.
        // Its scope ends before reply runs, so a reply function is free to take its time or read
        // requests().
        std::lock_guard lock(mutex_);
        requests_.push_back(req);
      }
      reply(req, res);
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    net_testing::WaitFor([this] { return server_.is_running(); });
  }
  // stop makes listen_after_bind return, which lets the join finish. Without the join the still
  // joinable std::thread would terminate the program when destroyed.
  ~TestServer() {
    server_.stop();
    thread_.join();
  }
  std::string hostAndPort() const { return "127.0.0.1:" + std::to_string(port_); }
  // Returns a copy taken under the lock, so the caller can walk it while the server goes on
  // recording.
  std::vector<httplib::Request> requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::vector<httplib::Request> requests_;
};

// What one request handed to its callback. An optional stays empty when its pointer was null, and
// calls tells a single answer from none or from a repeated one.
struct Outcome {
  std::optional<WWWError> error;
  std::optional<boost::json::object> reply;
  int calls = 0;
};

// The callback captures the local result by reference, which is valid only because it runs before
// request returns. Error and reply are copied out, so the Outcome does not depend on how long the
// pointed-to objects live.
Outcome Request(HttpClient& client, const std::string& route, const boost::json::object& msg = {}) {
  Outcome out;
  client.request(route, msg, [&](const WWWError* e, const boost::json::object* r) {
    ++out.calls;
    if (e) out.error = *e;
    if (r) out.reply = *r;
  });
  return out;
}

TEST(HttpClient, KeepsTheSessionIdAndCookiesForLaterRequests) {
  int n = 0;
  TestServer server([&](const httplib::Request&, httplib::Response& res) {
    ++n;
    // Only the first reply carries a cookie and an id, so whatever the later requests send must
    // come from what the client kept.
    if (n == 1) {
      res.set_header("Set-Cookie", "SessionCookie=cookie1; path=/");
      res.set_content(R"({"SessionID":"s-1","ok":1})", "application/json");
    } else {
      res.set_content(R"({"ok":2})", "application/json");
    }
  });
  HttpClient client(server.hostAndPort());
  EXPECT_EQ(client.WebLink(), "http://" + server.hostAndPort() + "/Router/RouterHandler.ashx");

  Outcome first = Request(client, "AccountHandler.Login", {{"AID", 5}});
  ASSERT_EQ(first.calls, 1);
  ASSERT_TRUE(first.reply);
  EXPECT_EQ(first.reply->at("ok"), 1);
  EXPECT_EQ(client.Session(), "s-1");

  // The kept id wins over one the caller put in; a reply without one keeps it.
  Outcome second = Request(client, "AccountHandler.GetDBList", {{"SessionID", "stale"}});
  ASSERT_TRUE(second.reply);
  Outcome third = Request(client, "AccountHandler.GetDBList");
  ASSERT_TRUE(third.reply);
  EXPECT_EQ(client.Session(), "s-1");

  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 3u);
  const auto firstBody = boost::json::parse(requests[0].body).as_object();
  // Parsed objects keep the order of the text, so this checks that "route" is written ahead of
  // "data".
  EXPECT_EQ(firstBody.begin()->key(), "route");
  EXPECT_EQ(firstBody.at("route"), "AccountHandler.Login");
  EXPECT_EQ(firstBody.at("data"), (boost::json::object{{"AID", 5}}));
  EXPECT_EQ(requests[0].get_header_value("Content-Type"), "application/json");
  EXPECT_FALSE(requests[0].has_header("Cookie"));
  // Starts at 1 because the login had nothing to send back yet. Request 1 was given "stale" and
  // request 2 no id at all, yet both must carry "s-1"; the cookie returns without its path
  // attribute.
  for (std::size_t i = 1; i < requests.size(); ++i) {
    const auto body = boost::json::parse(requests[i].body).as_object();
    EXPECT_EQ(body.at("data").at("SessionID"), "s-1");
    EXPECT_EQ(requests[i].get_header_value("Cookie"), "SessionCookie=cookie1");
    EXPECT_FALSE(requests[i].has_header("Expect"));
  }
}

// An error status yields an empty ID with the body as the message, while a 200 reply whose body
// cannot be used yields "E0001".
TEST(HttpClient, FailuresComeBackAsErrors) {
  struct Case {
    const char* name;
    int status;
    const char* body;
    const char* id;
    const char* message;  // empty: any text
  };
  const std::vector<Case> cases = {
      {"HTTP error status", 500, "server fell over", "", "server fell over"},
      {"reply is not JSON", 200, "<html>", "E0001", ""},
      {"reply is not an object", 200, "[1,2]", "E0001", "the reply is not a JSON object"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestServer server([&](const httplib::Request&, httplib::Response& res) {
      res.status = c.status;
      res.set_content(c.body, "text/plain");
    });
    HttpClient client(server.hostAndPort());
    Outcome out = Request(client, "AccountHandler.Login");
    EXPECT_EQ(out.calls, 1);
    EXPECT_FALSE(out.reply);
    ASSERT_TRUE(out.error);
    EXPECT_EQ(out.error->ID, c.id);
    // Tests the first character: an empty expected message leaves the exact text open, and the
    // check after it still demands some text.
    if (*c.message) {
      EXPECT_EQ(out.error->Message, c.message);
    }
    EXPECT_FALSE(out.error->Message.empty());
  }
}

// Every way a reply can fail, each carrying a session id and tokens: the
// error line shows the reply, never its secrets.
TEST(HttpClient, AFailedReplyIsLoggedWithoutItsSessionIdOrTokens) {
  struct Case {
    const char* name;
    int status;
    const char* body;
    bool cut;  // the body announced whole and sent half
  };
  const std::vector<Case> cases = {
      {"HTTP error status", 500, R"({"SessionID":"sess-secret","Token":"tok-secret","Why":"fell over"})", false},
      {"reply is not JSON", 200, R"(oops {"SessionID":"sess-secret", "GoogleToken":"tok-secret", "Why":1)", false},
      {"reply is not an object", 200, R"([{"SessionID":"sess-secret","FBToken":"tok-secret"}])", false},
      {"reply cut short", 200, R"({"AID":"a1","SessionID":"sess-secret","AccessToken":"tok-secret","Info":{"Name":"Aster"}})",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestServer server([&](const httplib::Request&, httplib::Response& res) {
      res.status = c.status;
      const std::string body = c.body;
      if (!c.cut) {
        res.set_content(body, "application/json");
        return;
      }
      // Announces all 89 bytes of the body but writes 44 and then gives up by returning false. The
      // part sent holds the whole session id and ends inside the name AccessToken, so the client
      // has a secret in hand but no complete JSON. The body is captured by value because the
      // provider runs after this handler has returned.
      res.set_content_provider(body.size(), "application/json", [body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
        if (offset == 0) sink.write(body.data(), body.size() / 2);
        return false;
      });
    });
    HttpClient client(server.hostAndPort());
    engine::testing::LogCapture log;
    Outcome out = Request(client, "Secret.Route", {{"AID", "a1"}});
    ASSERT_TRUE(out.error);
    // The member name must still show up in the error line, which proves that the reply was logged
    // and only its values were hidden.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "SessionID"), 1) << "the reply is logged once, masked";
    EXPECT_FALSE(log.Contains("sess-secret"));
    EXPECT_FALSE(log.Contains("tok-secret"));
  }
}

// The session this client holds stays out of the log and of the error it
// hands on, also when a refusal quotes it as plain text.
TEST(HttpClient, ARefusalQuotingTheHeldSessionNeverShowsIt) {
  int calls = 0;
  TestServer server([&](const httplib::Request&, httplib::Response& res) {
    if (++calls == 1) {
      res.set_content(R"({"AID":"a1","SessionID":"5e55-live-5e55"})", "application/json");
      return;
    }
    res.status = 500;
    // The id stands in a sentence with no member name beside it, so it can only be recognised by
    // its value.
    res.set_content("the session 5e55-live-5e55 is not the account's", "text/plain");
  });
  HttpClient client(server.hostAndPort());
  ASSERT_TRUE(Request(client, "AccountHandler.Login").reply);
  // Capturing starts after the login, so the checks cover the refused request alone.
  engine::testing::LogCapture log;
  Outcome out = Request(client, "Refused.Route", {{"AID", "a1"}});
  ASSERT_TRUE(out.error);
  EXPECT_GE(log.Count(engine::LogLevel::Error, "is not the account's"), 1);
  EXPECT_FALSE(log.Contains("5e55-live-5e55"));
  EXPECT_EQ(out.error->Message.find("5e55-live-5e55"), std::string::npos) << out.error->Message;
  WWWManager::ResetForTests();
}

TEST(HttpClient, NoServerAtAllIsATransportError) {
  const auto endpoint = net_testing::RefusingEndpoint();
  // The second argument takes the place of the default path, and the link joins it to the host
  // with a slash.
  HttpClient client("127.0.0.1:" + std::to_string(endpoint.port()), "Custom/Path");
  EXPECT_EQ(client.WebLink(), "http://127.0.0.1:" + std::to_string(endpoint.port()) + "/Custom/Path");
  Outcome out = Request(client, "AccountHandler.Login");
  EXPECT_EQ(out.calls, 1);
  ASSERT_TRUE(out.error);
  EXPECT_EQ(out.error->ID, "E0001");
  EXPECT_FALSE(out.error->Message.empty());
}

}  // namespace
