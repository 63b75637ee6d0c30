/*
 * Checks that HttpManager prefers a plugged-in client to the frame-stepped transport and still
 * expands the short keys of its reply. RecordingClient keeps the route and message it was given
 * and answers inside the call, so the test can compare both ends straight away.
 */
#include "net/HttpManager.h"

#include "net/testing/RequestLayerFixture.h"

#include <gtest/gtest.h>

namespace {

// Stands in for the headless client: records what it was handed and answers
// at once, as the synchronous client does.
class RecordingClient : public HttpClient {
 public:
  RecordingClient() : HttpClient("unused:0") {}
  void request(const std::string& inRoute, const boost::json::object& inMsg, const RequestCallback& inCallBack) override {
    route = inRoute;
    message = inMsg;
    // The short key "c" must reach the caller as "Count". The reply is a local and lives only as
    // long as the callback runs.
    const boost::json::object reply{{"c", 5}};
    inCallBack(nullptr, &reply);
  }
  std::string route;
  boost::json::object message;
};

class HttpManagerTest : public net_testing::RequestLayerTest {};

TEST_F(HttpManagerTest, WithAHeadlessClientRequestsGoThroughItAndRepliesAreStillExpanded) {
  JsonSerializer::ReadMatchString("Count,c\n");
  auto client = std::make_shared<RecordingClient>();
  http_.HttpClient = client;
  http_.CommandParameter = {{"AID", "a1"}};
  auto outcome = Send("AccountHandler.SetName", {{"Name", "Ann"}});

  EXPECT_EQ(outcome->calls, 1);
  ASSERT_TRUE(outcome->reply);
  EXPECT_EQ(boost::json::serialize(*outcome->reply), R"({"Count":5})");
  EXPECT_EQ(client->route, "AccountHandler.SetName");
  EXPECT_EQ(boost::json::serialize(client->message), R"({"Name":"Ann","AID":"a1"})");
  // Gives a request wrongly sent through the transport time to arrive before the server's count is
  // read.
  RunSeconds(0.2f);
  EXPECT_EQ(server_.RequestCount(), 0u);
}

}  // namespace
