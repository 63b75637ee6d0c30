/*
 * Runs GameNetworkHelper's handlers against a local test server and a fake host that records boxes
 * and quits. A test scripts the server's replies for a route, sends a request, pumps frames until
 * something visible happens, then checks the requests received, the boxes shown, the quit count
 * and the calls to the request's outcome. Several tests keep running for a while after that point,
 * because the absence of a resend or of a second call can be seen only once its time has passed.
 */
#include "net/GameNetworkHelper.h"

#include "engine/runtime/Time.h"
#include "engine/testing/LogCapture.h"
#include "net/testing/RequestLayerFixture.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

using devserver::ReceivedRequest;
using devserver::Reply;
using Box = NetworkHost::Box;

class GameNetworkHelperTest : public net_testing::RequestLayerTest {
 protected:
  // The base set-up has to come first, since www() is used right after it. The short time-out
  // makes a hanging reply fail after 0.3 seconds instead of stalling the test.
  void SetUp() override {
    RequestLayerTest::SetUp();
    GameNetworkHelper::Install(www());
    www().RequestTimeout = 0.3f;
  }

  // Answers the route's attempts in turn: 503, then the given replies; the last
  // one repeats.
  void Attempts(const std::string& route, std::vector<Reply> replies) {
    // Plays just the replies it is given, so a test that wants a 503 first passes Unavailable()
    // itself. The list must not be empty. The counter sits behind a shared pointer so that copies
    // of the handler go on counting together.
    server_.On(route, [replies, n = std::make_shared<std::atomic<std::size_t>>(0)](const ReceivedRequest&) {
      // With two replies, attempts 0, 1 and 2 get replies 0, 1 and 1.
      const std::size_t i = (*n)++;
      return replies[std::min(i, replies.size() - 1)];
    });
  }

  static Reply Unavailable() {
    Reply reply = Reply::Text("busy");
    reply.status = 503;
    return reply;
  }

  // Refers to the host's live list, which changes when a box is answered; tests copy a box they
  // still need afterwards.
  const std::vector<Box>& boxes() const { return host_->PendingBoxes(); }
};

// A request carrying a credential the server takes once is never repeated:
// its transport failure goes to its caller, who asks for a fresh credential.
TEST_F(GameNetworkHelperTest, ARequestThatMustNotGoOutTwiceFailsToItsCallerInsteadOfBeingResent) {
  Attempts("Once.Route", {Unavailable(), Reply::Json({{"Done", 1}})});
  auto outcome = std::make_shared<net_testing::Outcome>();
  http_.RequestOnce("Once.Route", boost::json::object{{"Token", "one-use"}},
                    [outcome](const WWWError* error, const boost::json::object* reply) {
                      ++outcome->calls;
                      if (error) outcome->error = *error;
                      if (reply) outcome->reply = *reply;
                    });
  ASSERT_TRUE(Pump([&] { return outcome->calls > 0; }));
  // More than twice the 0.7 seconds of a silent resend, so a wrongly repeated request would have
  // reached the server by now.
  RunSeconds(1.5f);
  EXPECT_EQ(outcome->calls, 1);
  ASSERT_TRUE(outcome->error);
  EXPECT_EQ(outcome->error->ID, WWWError::WWW_ERROR);
  EXPECT_EQ(server_.RequestCount(), 1u) << "nothing was resent";
  EXPECT_TRUE(boxes().empty());
}

TEST_F(GameNetworkHelperTest, BeforeANamedAccountFailuresAreResentSilentlyWithTheFirstBytes) {
  // A refused answer, then a time-out, then the reply: there is no limit.
  Attempts("Login.Route", {Unavailable(), Reply::Hang(), Reply::Json({{"Done", 1}})});
  // These values must be in place before Send, as the first attempt's body and cookie are built
  // from them.
  WWWManager::Session = "s-1";
  www().CookieString = "c=1";
  http_.CommandParameter = {{"AID", "a1"}};

  std::vector<double> failedAt;
  std::vector<double> resentAt;
  // Replaces the hook set by Install with one that notes the time and changes session and cookie,
  // then passes the failure on to the real handler.
  www().ErrorCallback = [&](const std::string& url, const std::string& data, const WWWManager::HeaderMap& header,
                            WWWManager::Completion callback) {
    failedAt.push_back(engine::Time::realtimeAsDouble());
    // Session and cookie move on; the resends still carry the first attempt's.
    WWWManager::Session = "s-2";
    www().CookieString = "c=2";
    GameNetworkHelper::OnWWWError(url, data, header, std::move(callback));
  };
  auto outcome = Send("Login.Route");
  // Read after Send, so that the first attempt is part of the starting value and is not taken for
  // a resend.
  std::size_t onWire = www().ActiveTransfers();
  ASSERT_TRUE(Pump(
      [&] {
        const std::size_t now = www().ActiveTransfers();
        // A rise in the number of active transfers marks the moment a resend goes out. The list is
        // filled from the pump's condition, so its times are as fine as one pump step.
        if (now > onWire) resentAt.push_back(engine::Time::realtimeAsDouble());
        onWire = now;
        return outcome->calls > 0;
      },
      10));
  // Leaves time for a second completion to show itself before the calls are counted.
  RunSeconds(0.2f);

  EXPECT_EQ(outcome->calls, 1);
  ASSERT_TRUE(outcome->reply);
  EXPECT_EQ(outcome->reply->at("Done").as_int64(), 1);
  const auto requests = server_.Requests();
  ASSERT_EQ(requests.size(), 3u);
  for (const ReceivedRequest& request : requests) {
    EXPECT_EQ(request.body, requests[0].body);
    EXPECT_EQ(request.Cookie(), "c=1");
    EXPECT_EQ(request.Header("Content-Type"), "application/x-www-form-urlencoded");
  }
  EXPECT_EQ(requests[0].data.at("SessionID").as_string(), "s-1");
  // Two failures, the 503 and the time-out, each followed by one resend, make the three requests
  // above.
  ASSERT_EQ(failedAt.size(), 2u);
  ASSERT_EQ(resentAt.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    // The small tolerance absorbs floating-point rounding; the upper bound leaves 0.1 seconds for
    // the frame in which the pause runs out.
    EXPECT_GE(resentAt[i] - failedAt[i], GameNetworkHelper::SilentResendDelay - 1e-6);
    EXPECT_LE(resentAt[i] - failedAt[i], GameNetworkHelper::SilentResendDelay + 0.1);
  }
  EXPECT_TRUE(boxes().empty());
  EXPECT_EQ(host_->quits, 0);
}

TEST_F(GameNetworkHelperTest, ANamedAccountWithoutLoadedTextsIsStillResentSilently) {
  // The host has no texts here, so the retry text comes back as its own key and the handler takes
  // the silent path although an account is named.
  host_->namedAccount = true;
  Attempts("Named.Route", {Unavailable(), Reply::Ok()});
  auto outcome = Send("Named.Route");
  ASSERT_TRUE(Pump([&] { return outcome->calls > 0; }));
  EXPECT_EQ(server_.RequestCount(), 2u);
  EXPECT_TRUE(boxes().empty());
}

TEST_F(GameNetworkHelperTest, WithANamedAccountThePlayerChoosesBetweenResendAndQuit) {
  host_->namedAccount = true;
  host_->texts = {{"UI_MsgBox_Confirm", "Confirm"}, {"UI_MsgBox_NetErrorReTry", "Network error. Try again?"}};
  // Cancel must act like No: quit and send nothing.
  for (MessageBoxResult answer : {MessageBoxResult::Yes, MessageBoxResult::No, MessageBoxResult::Cancel}) {
    SCOPED_TRACE(static_cast<int>(answer));
    server_.ClearRequests();
    host_->quits = 0;
    // Installed anew in each round, which starts the attempt count at 0 again and brings back the
    // 503.
    Attempts("Ask.Route", {Unavailable(), Reply::Ok()});
    engine::testing::LogCapture log;
    auto outcome = Send("Ask.Route");
    ASSERT_TRUE(Pump([&] { return !boxes().empty(); }));
    // A copy, because answering the box further down removes it from the list.
    const Box box = boxes().front();
    EXPECT_EQ(box.kind, Box::Kind::Check);
    EXPECT_EQ(box.title, "Confirm");
    EXPECT_EQ(box.content, "Network error. Try again?");
    EXPECT_TRUE(box.alwaysOnTop);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "OnWWWError: "), 1);

    // Nothing is resent while the box waits for its answer.
    RunSeconds(2);
    EXPECT_EQ(server_.RequestCount(), 1u);

    const double answeredAt = engine::Time::realtimeAsDouble();
    ASSERT_TRUE(host_->AnswerBox(answer));
    if (answer == MessageBoxResult::Yes) {
      // Stops at 0.4 of the 0.5 seconds, when nothing may be on the wire yet.
      RunSeconds(GameNetworkHelper::ConfirmedResendDelay - 0.1f);
      EXPECT_EQ(www().ActiveTransfers(), 0u) << "resent before the pause was over";
      ASSERT_TRUE(Pump([&] { return outcome->calls > 0; }));
      EXPECT_GE(engine::Time::realtimeAsDouble() - answeredAt, GameNetworkHelper::ConfirmedResendDelay);
      EXPECT_EQ(server_.RequestCount(), 2u);
      EXPECT_FALSE(outcome->error);
      EXPECT_EQ(host_->quits, 0);
    } else {
      // Twice the confirmed pause, long enough for an unwanted resend to appear.
      RunSeconds(1);
      EXPECT_EQ(server_.RequestCount(), 1u);
      EXPECT_EQ(outcome->calls, 0);
      EXPECT_EQ(host_->quits, 1);
    }
  }
}

TEST_F(GameNetworkHelperTest, EndOfSessionRepliesShowTheirBoxAndItsButtonQuits) {
  host_->texts = {{"UI_MsgBox_Msg", "Notice"},
                  {"UI_MsgBox_SessionError", "Your session has ended."},
                  {"UI_MsgBox_ServerShutdown", "The server is closed."},
                  {"UI_Account_LockAccount", "Account locked: {0}"}};
  struct Case {
    std::string reply;
    Box::Kind kind;
    std::string content;
    int quits;
  };
  // A refusal is plain text with the id before the underscore and the message after it:
  // "LockAccountError_until Friday" yields "until Friday", which fills {0} in the lock text. In
  // the last case the blank before the underscore belongs to the id.
  const Case cases[] = {
      {"SessionError_expired", Box::Kind::Message, "Your session has ended.", 1},
      {"ServerShutdownError_maintenance until 6", Box::Kind::Message, "The server is closed.", 1},
      {"LockAccountError_until Friday", Box::Kind::Message, "Account locked: until Friday", 1},
      // The removed account goes back to the login screens instead of quitting.
      {"RemoveAccountError _deleted on request", Box::Kind::RemovedAccount, "deleted on request", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    host_->quits = 0;
    Answer("End.Route", c.reply);
    auto outcome = Send("End.Route");
    ASSERT_TRUE(Pump([&] { return !boxes().empty(); }));
    ASSERT_EQ(boxes().size(), 1u);
    const Box box = boxes().front();
    EXPECT_EQ(box.kind, c.kind);
    EXPECT_EQ(box.content, c.content);
    EXPECT_TRUE(box.alwaysOnTop);
    if (c.kind == Box::Kind::Message) {
      EXPECT_EQ(box.title, "Notice");
      EXPECT_FALSE(box.showCancel);
    }
    // Also empties the list, which the next round relies on when it expects exactly one box.
    host_->AnswerBox(MessageBoxResult::Yes);
    RunSeconds(0.2f);
    EXPECT_EQ(host_->quits, c.quits);
    // The handler has taken the failure over, so the caller hears nothing.
    EXPECT_EQ(outcome->calls, 0);
  }
}

TEST_F(GameNetworkHelperTest, OneLostSessionShowsOneBox) {
  host_->texts = {{"UI_MsgBox_SessionError", "You have signed in on another device."}};
  Answer("Stage.EndGame", "SessionError_another device");
  Answer("Quest.Refresh", "SessionError_another device");
  std::vector<std::shared_ptr<net_testing::Outcome>> outcomes;
  // Three refusals over two routes, sent without waiting for one another, so that later ones
  // arrive while the first one's box is standing.
  for (const char* route : {"Stage.EndGame", "Quest.Refresh", "Stage.EndGame"}) outcomes.push_back(Send(route));
  ASSERT_TRUE(Pump([&] { return server_.RequestCount() == 3u; }));
  // The server has counted the requests, but their replies may still be on the way; the extra time
  // lets all three be handled before the boxes are counted.
  RunSeconds(0.3f);
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes().front().content, "You have signed in on another device.");
  for (const auto& outcome : outcomes) EXPECT_EQ(outcome->calls, 0);

  // Answering releases the box's callback and with it the flag that held back further boxes.
  host_->AnswerBox(MessageBoxResult::Yes);
  EXPECT_EQ(host_->quits, 1);
  // Once the box is gone, a session lost again is told again.
  Send("Quest.Refresh");
  ASSERT_TRUE(Pump([&] { return !boxes().empty(); }));
  EXPECT_EQ(boxes().size(), 1u);
}

}  // namespace
