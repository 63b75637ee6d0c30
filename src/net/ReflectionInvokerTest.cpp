/*
 * Checks which members of a described class a message can reach, and that messages built from a
 * member function carry its name. RoomHandlers notes its calls in a list, so a test can compare
 * the result of ProcessMessage with what really ran. Each case builds its own handlers and
 * invoker, so no call carries over.
 */
#include "net/ReflectionInvoker.h"

#include <boost/describe.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class RoomHandlers {
 public:
  void OnJoin(const boost::json::object& inMessage) { calls.push_back("OnJoin:" + boost::json::serialize(inMessage)); }
  void OnLeave(boost::json::object) { calls.emplace_back("OnLeave"); }
  // Returns a value and is const, and still qualifies, because the table ignores both. It notes no
  // call, so the true result alone shows that it was reached.
  int OnCount(const boost::json::object&) const { return 1; }
  void OnTwo(const boost::json::object&, int) { calls.emplace_back("OnTwo"); }
  void Shutdown() { calls.emplace_back("Shutdown"); }
  void SetLevel(int) { calls.emplace_back("SetLevel"); }

  std::vector<std::string> calls;

  // All six functions are described, so OnTwo, Shutdown and SetLevel stay out of the table by
  // their parameters alone; `calls` is not described at all.
  BOOST_DESCRIBE_CLASS(RoomHandlers, (), (OnJoin, OnLeave, OnCount, OnTwo, Shutdown, SetLevel), (), ())
};

struct JoinRequest {
  int RoomID = 0;
};
BOOST_DESCRIBE_STRUCT(JoinRequest, (), (RoomID))

TEST(ReflectionInvoker, CallsOnlyDescribedMethodsTakingOneJsonObject) {
  struct Case {
    const char* message;
    bool dispatched;
    std::vector<std::string> calls;
  };
  const std::vector<Case> cases = {
      {R"({"fun":"OnJoin","Room":3})", true, {R"(OnJoin:{"fun":"OnJoin","Room":3})"}},
      {R"({"fun":"OnLeave"})", true, {"OnLeave"}},
      {R"({"fun":"OnCount"})", true, {}},
      {R"({"fun":"Shutdown"})", false, {}},
      {R"({"fun":"SetLevel"})", false, {}},
      {R"({"fun":"OnTwo"})", false, {}},
      {R"({"fun":"calls"})", false, {}},
      {R"({"fun":"system"})", false, {}},
      {R"({"fun":5})", false, {}},
      {R"({"Room":3})", false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    RoomHandlers handlers;
    ReflectionInvoker invoker(&handlers);
    EXPECT_EQ(invoker.ProcessMessage(boost::json::parse(c.message).as_object()), c.dispatched);
    EXPECT_EQ(handlers.calls, c.calls);
  }
}

TEST(ReflectionInvoker, RegisteredHandlersJoinTheTable) {
  RoomHandlers handlers;
  ReflectionInvoker invoker(&handlers);
  int pings = 0;
  invoker.Register("Ping", [&](const boost::json::object&) { ++pings; });
  EXPECT_TRUE(invoker.ProcessMessage(boost::json::object{{"fun", "Ping"}}));
  EXPECT_EQ(pings, 1);
  EXPECT_TRUE(invoker.HasMethod("OnJoin"));
  EXPECT_FALSE(invoker.HasMethod("Shutdown"));
}

TEST(ReflectionInvoker, InvokeMessagesNameTheAction) {
  boost::json::object message{{"Room", 3}};
  // The object is changed in place and returned by reference, hence one check on each.
  EXPECT_EQ(ReflectionInvoker::SetInvokeMethod(&RoomHandlers::OnJoin, message).at("fun"), "OnJoin");
  EXPECT_EQ(message.at("fun"), "OnJoin");

  const boost::json::object fromObject = ReflectionInvoker::CreateInvokeMethod(&RoomHandlers::OnLeave, boost::json::object{{"a", 1}});
  EXPECT_EQ(fromObject, (boost::json::object{{"a", 1}, {"fun", "OnLeave"}}));

  // JoinRequest is not a JSON object, so the overload for records maps it to {"RoomID":7} before
  // "fun" is added.
  const boost::json::object fromRecord = ReflectionInvoker::CreateInvokeMethod(&RoomHandlers::OnJoin, JoinRequest{7});
  EXPECT_EQ(fromRecord.at("RoomID"), 7);
  EXPECT_EQ(fromRecord.at("fun"), "OnJoin");

  // A round trip through an invoker reaches the method.
  RoomHandlers handlers;
  ReflectionInvoker invoker(&handlers);
  EXPECT_TRUE(invoker.ProcessMessage(fromRecord));
  EXPECT_EQ(handlers.calls.size(), 1u);
}

}  // namespace
