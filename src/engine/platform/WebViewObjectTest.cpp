/*
 * Tests a page load from the request to the message the page's callback gets, with a fake fetch in
 * place of a server. The fetch runs on the view's worker while the test steps frames, and the
 * callback collects what arrives in the fixture's list. That list is what the waiting loop
 * watches, so a test clears it before waiting for a second answer.
 */
#include "engine/platform/WebViewObject.h"

#include "engine/core/GameObject.h"
#include "engine/testing/EngineFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

class WebViewObjectTest : public testing::EngineTest {
 protected:
  void TearDown() override {
    // The fetch is static and may hold references to a finished test's locals, so it is dropped
    // before the next test.
    WebViewObject::SetPageFetch({});
    EngineTest::TearDown();
  }
  WebViewObject& View() {
    auto* view = GameObject::Create("WebViewObject")->AddComponent<WebViewObject>();
    view->Init([this](const std::string& message) { messages.push_back(message); });
    return *view;
  }
  // Frames until a message arrives, or the time is up: the fetch runs on
  // the view's worker, in real time.
  void StepUntilMessage(std::chrono::milliseconds inLimit = std::chrono::seconds(5)) {
    const auto until = std::chrono::steady_clock::now() + inLimit;
    // Ends at the first message; a message left from an earlier load would end it at once.
    while (messages.empty() && std::chrono::steady_clock::now() < until) {
      rt().Step(0.02f);
      // Frames alone pass no real time, so the worker is given some here.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  std::vector<std::string> messages;
};

TEST_F(WebViewObjectTest, ALoadAsksThePagesServerAndTellsThePageOfTheAnswerInALaterFrame) {
  std::vector<std::string> asked;
  WebViewObject::SetPageFetch([&asked](const std::string& url, const std::atomic<bool>&) {
    asked.push_back(url);
    // Only the status differs: "/missing" gives 404, any other address 200.
    return WebViewObject::PageAnswer{url.ends_with("/missing") ? 404 : 200, {}};
  });
  WebViewObject& view = View();
  view.LoadURL("http://127.0.0.1:1/Forum.html");
  EXPECT_TRUE(messages.empty()) << "the answer comes in a frame, not inside the load";
  StepUntilMessage();
  EXPECT_EQ(asked, std::vector<std::string>{"http://127.0.0.1:1/Forum.html"});
  EXPECT_EQ(messages, std::vector<std::string>{"loaded 200 http://127.0.0.1:1/Forum.html"});
  EXPECT_EQ(view.loadedStatus(), 200);
  EXPECT_TRUE(view.answered());
  EXPECT_FALSE(view.loadFailed());

  // A page the server does not have is still an answer, with its status.
  messages.clear();
  view.LoadURL("http://127.0.0.1:1/missing");
  EXPECT_EQ(view.loadedStatus(), 0) << "a new load forgets the last page's status";
  EXPECT_FALSE(view.answered());
  StepUntilMessage();
  EXPECT_EQ(messages, std::vector<std::string>{"loaded 404 http://127.0.0.1:1/missing"});
  EXPECT_TRUE(view.loadFailed()) << "an error page is no page to show";
}

TEST_F(WebViewObjectTest, NoAnswerIsTheFailureWithItsReasonAndNoFetchLoadsNothing) {
  WebViewObject::SetPageFetch([](const std::string&, const std::atomic<bool>&) {
    // Status 0 with a text stands for a server that never answered, unlike the 404 above.
    return WebViewObject::PageAnswer{0, "connection refused"};
  });
  WebViewObject& view = View();
  view.LoadURL("http://127.0.0.1:1/");
  StepUntilMessage();
  EXPECT_EQ(messages, std::vector<std::string>{"failed http://127.0.0.1:1/: connection refused"});
  EXPECT_EQ(view.loadedStatus(), 0);
  EXPECT_EQ(view.loadError(), "connection refused");
  EXPECT_TRUE(view.answered() && view.loadFailed());

  WebViewObject::SetPageFetch({});
  messages.clear();
  view.LoadURL("http://127.0.0.1:1/");
  // No message is expected, so this wait runs to its limit and is kept short.
  StepUntilMessage(std::chrono::milliseconds(100));
  EXPECT_TRUE(messages.empty());
  // The load without a fetch is counted as well.
  EXPECT_EQ(view.loadCount(), 2);
  EXPECT_TRUE(view.loadError().empty()) << "a new load forgets the last failure";
}

// A page still on its way when the view loads another is stopped, not
// waited out, and only the new page's answer reaches the page's callback.
TEST_F(WebViewObjectTest, ANewLoadStopsThePageStillOnItsWay) {
  std::atomic<bool> stopped{false};
  WebViewObject::SetPageFetch([&stopped](const std::string& url, const std::atomic<bool>& stop) {
    if (url != "http://127.0.0.1:1/slow") return WebViewObject::PageAnswer{200, {}};
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The five seconds only bound the test should the stop flag never be set.
    while (!stop.load() && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Records which of the two ended the loop: true for the flag, false for the time limit.
    stopped.store(stop.load());
    return WebViewObject::PageAnswer{0, "stopped"};
  });
  WebViewObject& view = View();
  view.LoadURL("http://127.0.0.1:1/slow");
  const auto before = std::chrono::steady_clock::now();
  view.LoadURL("http://127.0.0.1:1/fast");
  // Two seconds lies well under the slow page's five, so waiting that page out would fail here.
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(2));
  // Read with no frame in between: the slow fetch must have seen its flag by the time the second
  // load returns.
  EXPECT_TRUE(stopped.load());
  StepUntilMessage();
  EXPECT_EQ(messages, std::vector<std::string>{"loaded 200 http://127.0.0.1:1/fast"});
}

}  // namespace
}  // namespace engine
