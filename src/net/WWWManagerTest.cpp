#include "net/WWWManager.h"

#include "engine/testing/LogCapture.h"
#include "net/testing/RequestLayerFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>

namespace {

using devserver::ReceivedRequest;
using devserver::Reply;
using engine::LogLevel;
using engine::testing::LogCapture;
using net_testing::RequestLayerTest;

TEST_F(RequestLayerTest, PostsDataThenRouteToTheCallPathWithTheFormContentType) {
  server_.On("NewStoreHandler.BuyItem", [](const ReceivedRequest&) { return Reply::Json({{"Bought", 1}}); });
  boost::json::object data{{"StoreID", 7}};
  auto outcome = Send(http_, "NewStoreHandler.BuyItem", data);
  ASSERT_TRUE(Pump([&] { return outcome->calls > 0; }));

  ASSERT_EQ(server_.RequestCount(), 1u);
  const ReceivedRequest request = server_.Requests()[0];
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.path, "/Router/RouterHandler.ashx");
  EXPECT_EQ(request.Header("Host"), server_.address());
  EXPECT_EQ(request.Header("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_FALSE(request.HasHeader("Cookie"));
  EXPECT_FALSE(request.HasHeader("Expect"));
  EXPECT_EQ(request.body, R"({"data":{"StoreID":7,"Lang":2},"route":"NewStoreHandler.BuyItem"})");

  // The caller's own object went out changed in place.
  EXPECT_EQ(boost::json::serialize(data), R"({"StoreID":7,"Lang":2})");
  EXPECT_EQ(outcome->calls, 1);
  EXPECT_FALSE(outcome->error);
  ASSERT_TRUE(outcome->reply);
  EXPECT_EQ(boost::json::serialize(*outcome->reply), R"({"Bought":1})");
}

TEST_F(RequestLayerTest, AccountParametersLangAndSessionJoinTheRequestInThatOrder) {
  host_->language = 4;
  server_.On("AccountHandler.Login",
             [](const ReceivedRequest&) { return Reply::Json({{"AID", "a1"}, {"SessionID", "s-1"}, {"Utc", 1700000000}}); });
  server_.On("Other.Route", [](const ReceivedRequest&) { return Reply::Json({{"SessionID", "not-a-session"}}); });

  http_.CommandParameter = {{"AID", "a1"}, {"DBID", "3"}};
  auto login = SendAndWait("AccountHandler.Login", {{"AID", "stale"}, {"Name", "x"}});
  EXPECT_EQ(login->utcSeenInCallback, "1700000000") << "the server time is taken before the callback runs";
  EXPECT_EQ(WWWManager::Session, "s-1");

  // The session id joins requests that carry an account id, and only those.
  SendAndWait("Other.Route", {{"X", 1}});
  HttpManager beforeLogin;
  boost::json::object plain{{"Y", 2}};
  auto anonymous = Send(beforeLogin, "Other.Route", plain);
  ASSERT_TRUE(Pump([&] { return anonymous->calls > 0; }));

  const auto requests = server_.Requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].body,
            R"({"data":{"AID":"a1","Name":"x","DBID":"3","Lang":4},"route":"AccountHandler.Login"})");
  EXPECT_EQ(requests[1].body,
            R"({"data":{"X":1,"AID":"a1","DBID":"3","Lang":4,"SessionID":"s-1"},"route":"Other.Route"})");
  EXPECT_EQ(requests[2].body, R"({"data":{"Y":2,"Lang":4},"route":"Other.Route"})");
  // A reply's "SessionID" without "AID" is not a new session.
  EXPECT_EQ(WWWManager::Session, "s-1");
}

TEST_F(RequestLayerTest, EchoesTheLastCookieWholeAndLogsItMasked) {
  std::atomic<int> calls = 0;
  server_.On("Cookie.Route", [&calls](const ReceivedRequest&) {
    return ++calls == 1 ? Reply::Ok().SetCookie("sid=abc123; Path=/; HttpOnly") : Reply::Ok();
  });
  LogCapture log;
  SendAndWait("Cookie.Route");
  SendAndWait("Cookie.Route");
  SendAndWait("Cookie.Route");

  const auto requests = server_.Requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_FALSE(requests[0].HasHeader("Cookie"));
  // Kept until a reply replaces it, attributes and all.
  EXPECT_EQ(requests[1].Cookie(), "sid=abc123; Path=/; HttpOnly");
  EXPECT_EQ(requests[2].Cookie(), "sid=abc123; Path=/; HttpOnly");
  EXPECT_EQ(www().CookieString, "sid=abc123; Path=/; HttpOnly");
  EXPECT_TRUE(log.Contains("cookie:sid=***; Path=/; HttpOnly"));
  EXPECT_FALSE(log.Contains("abc123"));
}

TEST_F(RequestLayerTest, ErrorTextsReachTheCallerSplitAtTheirOneUnderscore) {
  struct Case {
    std::string body;
    std::string id;
    std::string message;
  };
  const Case cases[] = {
      {"ErrorGoldNotEnough_Not enough gold", "ErrorGoldNotEnough", "Not enough gold"},
      {"ErrorGoldNotEnough_", "ErrorGoldNotEnough", ""},
      {"Error_with_two", "E0001", "Error_with_two"},
      {"NoSeparator", "E0001", "NoSeparator"},
      {"", "E0001", ""},
      {"null", "E0001", "null"},
      {"[1,2]", "E0001", "[1,2]"},
      {"\"text\"", "E0001", "\"text\""},
      {"42", "E0001", "42"},
      // A malformed reply is an error text like any other.
      {R"({"Items":[{"ID":)", "E0001", R"({"Items":[{"ID":)"},
      {"<html><body>Bad Gateway</body></html>", "E0001", "<html><body>Bad Gateway</body></html>"},
      // Only the id with its blank is the removed-account error.
      {"RemoveAccountError_gone", "RemoveAccountError", "gone"},
  };
  int lockHook = 0;
  int shutdownHook = 0;
  www().LockAccountCallback = [&](const WWWError&) { ++lockHook; };
  www().ServerShutdownCallback = [&](const std::string&) { ++shutdownHook; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    Answer("Error.Route", c.body);
    LogCapture log;
    auto outcome = SendAndWait("Error.Route");
    RunSeconds(0.2f);
    EXPECT_EQ(outcome->calls, 1);
    EXPECT_FALSE(outcome->reply);
    ASSERT_TRUE(outcome->error);
    EXPECT_EQ(outcome->error->ID, c.id);
    EXPECT_EQ(outcome->error->Message, c.message);
    EXPECT_GE(log.Count(LogLevel::Error, "Error.Route  error:" + c.id + "_"), 1);
  }
  EXPECT_EQ(lockHook, 0);
  EXPECT_EQ(shutdownHook, 0);
}

TEST_F(RequestLayerTest, ShutdownAndLockErrorsGoToTheirHooksAndNeverToTheCaller) {
  struct Case {
    std::string body;
    std::string shutdownMessage;
    std::string lockID;
  };
  const Case cases[] = {
      {"ServerShutdownError_maintenance", "maintenance", ""},
      {"LockAccountError_until Friday", "", "LockAccountError"},
      {"RemoveAccountError _gone", "", "RemoveAccountError "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    std::string shutdown;
    std::optional<WWWError> lock;
    int afterResponse = 0;
    www().ServerShutdownCallback = [&](const std::string& message) { shutdown = message; };
    www().LockAccountCallback = [&](const WWWError& error) { lock = error; };
    www().RegisterAfterResponse([&] { ++afterResponse; });
    Answer("Hooked.Route", c.body);
    auto outcome = Send("Hooked.Route");
    ASSERT_TRUE(Pump([&] { return !shutdown.empty() || lock.has_value(); }));
    RunSeconds(0.2f);
    EXPECT_EQ(outcome->calls, 0);
    EXPECT_EQ(afterResponse, 0);
    EXPECT_EQ(shutdown, c.shutdownMessage);
    EXPECT_EQ(lock ? lock->ID : "", c.lockID);
  }
}

TEST_F(RequestLayerTest, UnhookedTransportFailureReachesTheCallerAsE0001ThenTheAfterHook) {
  devserver::DevServer gone;
  const int port = gone.Start(0);
  gone.Stop();
  NetworkSetting::Instance().IP = "127.0.0.1:" + std::to_string(port);
  www().ReloadSettings();

  std::vector<std::string> order;
  www().RegisterBeforeRequest([&] { order.push_back("before"); });
  www().RegisterAfterResponse([&] { order.push_back("after"); });
  LogCapture log;
  auto outcome = Send("Refused.Route");
  order.push_back("sent");
  ASSERT_TRUE(Pump([&] { return outcome->calls > 0; }));
  RunSeconds(0.1f);
  order.push_back(outcome->calls == 1 ? "called once" : "called " + std::to_string(outcome->calls));

  ASSERT_TRUE(outcome->error);
  EXPECT_EQ(outcome->error->ID, "E0001");
  EXPECT_FALSE(outcome->error->Message.empty());
  EXPECT_EQ(order, (std::vector<std::string>{"before", "sent", "after", "called once"}));
  EXPECT_GE(log.Count(LogLevel::Error, "WWW Error: " + outcome->error->Message), 1);
}

TEST_F(RequestLayerTest, AnHttpErrorStatusIsATransportFailure) {
  server_.On("Busy.Route", [](const ReceivedRequest&) {
    Reply reply = Reply::Text("ErrorGoldNotEnough_busy");
    reply.status = 503;
    return reply;
  });
  auto outcome = SendAndWait("Busy.Route");
  ASSERT_TRUE(outcome->error);
  EXPECT_EQ(outcome->error->ID, "E0001");
  EXPECT_NE(outcome->error->Message.find("503"), std::string::npos) << outcome->error->Message;
}

TEST_F(RequestLayerTest, AHungRequestTimesOutAsATransportFailure) {
  server_.On("Hung.Route", [](const ReceivedRequest&) { return Reply::Hang(); });
  www().RequestTimeout = 0.3f;
  const auto start = std::chrono::steady_clock::now();
  auto outcome = SendAndWait("Hung.Route");
  const auto waited = std::chrono::steady_clock::now() - start;

  ASSERT_TRUE(outcome->error);
  EXPECT_EQ(outcome->error->ID, "E0001");
  EXPECT_NE(outcome->error->Message.find("timed out"), std::string::npos) << outcome->error->Message;
  EXPECT_LT(waited, std::chrono::seconds(3));
  EXPECT_EQ(www().ActiveTransfers(), 0u);
}

TEST_F(RequestLayerTest, RepliesReachTheCallerWithShortKeysExpandedAtEveryDepth) {
  JsonSerializer::ReadMatchString("Items,it\nCount,c\nRoleID,r\n");
  Answer("Short.Route", R"({"Utc":"2024/1/2 3:4:5","it":[{"c":3,"r":"hero"},{"c":1}]})");
  auto outcome = SendAndWait("Short.Route");
  ASSERT_TRUE(outcome->reply);
  EXPECT_EQ(boost::json::serialize(*outcome->reply),
            R"({"Utc":"2024/1/2 3:4:5","Items":[{"Count":3,"RoleID":"hero"},{"Count":1}]})");
  EXPECT_EQ(WWWManager::ServerUtcTimestamp, "2024/1/2 3:4:5");
}

TEST_F(RequestLayerTest, SeveralRequestsInFlightEachCompleteOnceWithTheirOwnReply) {
  server_.On("Echo.Route", [](const ReceivedRequest& request) { return Reply::Json({{"N", request.data.at("N")}}); });
  std::vector<std::shared_ptr<net_testing::Outcome>> outcomes;
  for (int n = 0; n < 6; ++n) outcomes.push_back(Send("Echo.Route", {{"N", n}}));
  ASSERT_TRUE(Pump([&] {
    return std::all_of(outcomes.begin(), outcomes.end(), [](const auto& o) { return o->calls > 0; });
  }));
  RunSeconds(0.1f);
  for (int n = 0; n < 6; ++n) {
    EXPECT_EQ(outcomes[n]->calls, 1);
    ASSERT_TRUE(outcomes[n]->reply);
    EXPECT_EQ(outcomes[n]->reply->at("N").as_int64(), n);
  }
}

TEST_F(RequestLayerTest, LogsBodiesOnlyInDebugModeAndMasksSecretsAlways) {
  JsonSerializer::ReadMatchString("AccessToken,at\n");
  server_.On("Secret.Route", [](const ReceivedRequest&) {
    return Reply::Json({{"AID", "a1"},
                        {"SessionID", "sess-secret"},
                        {"Info", {{"AccessToken", "tok-secret"}, {"at", "short-secret"}, {"token", "t-secret"}}}});
  });
  const char* secrets[] = {"sess-secret", "tok-secret", "short-secret", "t-secret", "req-secret"};

  for (bool debug : {false, true}) {
    SCOPED_TRACE(debug ? "debug" : "quiet");
    WWWManager::DebugLog = debug;
    LogCapture log;
    SendAndWait("Secret.Route", {{"AID", "a1"}, {"Token", "req-secret"}});
    SendAndWait("Secret.Route", {{"AID", "a1"}});  // now carries the stored session id
    for (const char* secret : secrets) EXPECT_FALSE(log.Contains(secret)) << secret;
    EXPECT_EQ(log.Count(LogLevel::Info, "WWW Ok!: length:"), 2);
    EXPECT_EQ(log.Contains("- data:"), debug);
    if (debug) {
      EXPECT_TRUE(log.Contains(R"("SessionID":"***")"));
      EXPECT_TRUE(log.Contains(R"("Token":"***")"));
      EXPECT_TRUE(log.Contains(R"("at":"***")"));
    }
  }
}

// A server's refusal may quote what it was sent: the live session and the
// login secret stay out of every line and out of what the caller is given
// to log or show, quoted as JSON or as plain text.
TEST_F(RequestLayerTest, ARefusedReplyEchoingTheSessionOrTheSecretNeverPutsItInTheLog) {
  const std::string session = "5e55104c0ffee5e55104c0ffee000001";
  const std::string secret = "5ec7e75ec7e75ec7e75ec7e75ec7e700";
  AnswerJson("Login.Route", {{"AID", "a1"}, {"SessionID", session}});
  SendAndWait("Login.Route");
  ASSERT_EQ(WWWManager::Session, session);
  WWWManager::MaskEverywhere(secret);

  for (const std::string& body : {"LoginError_session " + session + " is not the account's; secret " + secret,
                                  R"(SessionError_{"SessionID":")" + session + R"(","LoginSecret":")" + secret + "\"}",
                                  "no underscore " + session}) {
    SCOPED_TRACE(body.substr(0, 12));
    for (bool debug : {false, true}) {
      WWWManager::DebugLog = debug;
      Answer("Refused.Route", body);
      LogCapture log;
      auto outcome = SendAndWait("Refused.Route", {{"AID", "a1"}, {"LoginSecret", secret}});
      ASSERT_TRUE(outcome->error);
      EXPECT_GE(log.Count(LogLevel::Error, "Refused.Route  error:"), 1) << "the refusal is logged";
      EXPECT_FALSE(log.Contains(session));
      EXPECT_FALSE(log.Contains(secret));
      EXPECT_EQ(outcome->error->Message.find(session), std::string::npos);
      EXPECT_EQ(outcome->error->Message.find(secret), std::string::npos);
    }
  }
  EXPECT_EQ(WWWManager::Redact("a short value stays: abc"), "a short value stays: abc");
}

TEST(WWWManagerRedact, MasksSecretMembersInTextThatIsNotJson) {
  EXPECT_EQ(WWWManager::Redact(R"(oops {"SessionID": "abc", "X":1, "Token":12})"),
            R"(oops {"SessionID": "***", "X":1, "Token":"***"})");
  EXPECT_EQ(WWWManager::Redact(R"({"AccessToken":"cut-of)"), R"({"AccessToken":"***")");
  EXPECT_EQ(WWWManager::Redact("ErrorGoldNotEnough_plain"), "ErrorGoldNotEnough_plain");
  EXPECT_EQ(WWWManager::Redact(R"({"GoogleID":"g-1","GoogleToken":"g.x","FBID":"f-1","FBToken":"f.x","LoginSecret":"s"})"),
            R"({"GoogleID":"g-1","GoogleToken":"***","FBID":"f-1","FBToken":"***","LoginSecret":"***"})")
      << "the sign-ins' credentials and the login secret";
}

TEST_F(RequestLayerTest, RequestsGoToTheAddressTextWhateverThePortSetting) {
  NetworkSetting::Instance().Port = 1;
  www().ReloadSettings();
  SendAndWait("Port.Route");
  EXPECT_EQ(server_.RequestCount(), 1u);
}

TEST_F(RequestLayerTest, TheRedirectionFileMovesRequestsToItsAddressAndPath) {
  NetworkSetting::Instance().IP = "127.0.0.1:1";
  NetworkSetting::Instance().CallPath = "Old/Path.ashx";
  www().ReloadSettings();
  const auto file = engine::Application::streamingAssetsPath() / "assetbundle" / "ip.txt";
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << R"({"IP":")" << server_.address() << R"(","CallPath":"Router/RouterHandler.ashx"})";

  server_.On("Redirected.Route", [](const ReceivedRequest&) { return Reply::Ok(); });
  ASSERT_TRUE(NetworkSetting::ApplyRedirectionFile());
  www().ReloadSettings();
  auto outcome = SendAndWait("Redirected.Route");
  EXPECT_FALSE(outcome->error);
  ASSERT_EQ(server_.RequestCount(), 1u);
  EXPECT_EQ(server_.Requests()[0].route, "Redirected.Route");
}

}  // namespace
