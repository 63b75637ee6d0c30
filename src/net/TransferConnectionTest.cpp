/*
 * Tests linked in-memory connections: nothing moves at Send, and Poll on the sending side calls
 * the receiving side's context directly. Pair links both directions and gives each side its own
 * recording context, so the tests can tell who was told what.
 */
#include "net/TransferConnection.h"

#include "net/testing/NetTestUtil.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using net_testing::RecordingContext;

struct Pair {
  TransferConnection a;
  TransferConnection b;
  RecordingContext aContext;
  RecordingContext bContext;
  Pair() {
    a.SetConnection(&b);
    b.SetConnection(&a);
    a.SetContext(&aContext);
    b.SetContext(&bContext);
  }
};

TEST(TransferConnection, PollHandsSentMessagesToThePeerInOrder) {
  Pair pair;
  pair.a.Send(boost::json::object{{"n", 1}});
  pair.a.Send(boost::json::object{{"n", 2}});
  EXPECT_EQ(pair.bContext.DataCount(), 0u);
  pair.a.Poll();
  const auto data = pair.bContext.Data();
  ASSERT_EQ(data.size(), 2u);
  EXPECT_EQ(data[1].at("n").as_int64(), 2);
  EXPECT_EQ(pair.aContext.DataCount(), 0u);
  // The first Poll emptied the queue, so a second one delivers nothing again.
  pair.a.Poll();
  EXPECT_EQ(pair.bContext.DataCount(), 2u);
}

TEST(TransferConnection, MessagesSentWhileDeliveringWaitForTheNextPoll) {
  Pair pair;
  struct Echo : RecordingContext {
    TransferConnection* back = nullptr;
    void OnDataReceive(IConnection* c, const boost::json::object& d) override {
      RecordingContext::OnDataReceive(c, d);
      // Answer on the same connection that is delivering.
      back->Send(boost::json::object{{"again", 1}});
    }
  } echo;
  echo.back = &pair.a;
  pair.b.SetContext(&echo);
  pair.a.Send(boost::json::object{{"n", 1}});
  // The handler queues its answer on `a` while `a` is delivering. It must stay queued: one message
  // seen, one pending.
  pair.a.Poll();
  EXPECT_EQ(echo.DataCount(), 1u);
  EXPECT_EQ(pair.a.PendingCount(), 1u);
}

TEST(TransferConnection, CloseTellsEachSideOnce) {
  Pair pair;
  // This closes b as well, and b closes a in turn; the later Close on b then finds it already
  // closed.
  pair.a.Close();
  pair.b.Close();
  EXPECT_EQ(pair.aContext.Closed(), 1);
  EXPECT_EQ(pair.bContext.Closed(), 1);
}

TEST(TransferConnection, WithoutAPeerMessagesAreDropped) {
  RecordingContext context;
  TransferConnection alone;
  alone.SetContext(&context);
  alone.Send(boost::json::object{{"n", 1}});
  alone.Poll();
  EXPECT_EQ(alone.PendingCount(), 0u);
  alone.Close();
  EXPECT_EQ(context.Closed(), 1);
}

TEST(TransferConnection, DestroyedPeerUnlinksItself) {
  TransferConnection a;
  RecordingContext context;
  a.SetContext(&context);
  {
    // Leaving the scope destroys b, which clears the link in a. Poll and Close on a would
    // otherwise use a dead object.
    TransferConnection b;
    a.SetConnection(&b);
    b.SetConnection(&a);
  }
  EXPECT_EQ(a.GetConnection(), nullptr);
  a.Send(boost::json::object{{"n", 1}});
  a.Poll();
  a.Close();
  EXPECT_EQ(context.Closed(), 1);
}

}  // namespace
