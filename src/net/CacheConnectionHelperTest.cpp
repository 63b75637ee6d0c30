/*
 * Drives the send throttle with hand-picked clock values and reads what came out at the far end of
 * two linked TransferConnections. The helper writes to one end, a recording context listens on the
 * other, and message ids show which messages got through and in what order.
 */
#include "net/CacheConnectionHelper.h"

#include "net/TransferConnection.h"
#include "net/testing/NetTestUtil.h"

#include <gtest/gtest.h>

namespace {

// What the helper sent, in order.
struct Sink {
  net_testing::RecordingContext received;
  TransferConnection in;
  TransferConnection out;
  Sink() {
    out.SetConnection(&in);
    in.SetConnection(&out);
    in.SetContext(&received);
  }
  std::vector<std::int64_t> Sent() {
    // Polling the sending end has to come first, as it brings the messages to the recorder. The
    // record is never cleared, so each expected list repeats the earlier ids.
    out.Poll();
    std::vector<std::int64_t> ids;
    for (const auto& m : received.Data()) ids.push_back(m.at("id").as_int64());
    return ids;
  }
};

boost::json::object Message(int id) { return boost::json::object{{"id", id}}; }

TEST(CacheConnectionHelper, OneMessagePerTypePerIntervalLatestWins) {
  Sink sink;
  CacheConnectionHelper helper(&sink.out);
  helper.Update(1.0f);
  helper.Send("move", Message(1));
  helper.Update(1.05f);
  // Message 1 left at 1.0, so the type is due again at 1.2; message 2 waits and is then replaced
  // by 3.
  helper.Send("move", Message(2));
  helper.Update(1.1f);
  helper.Send("move", Message(3));
  EXPECT_EQ(sink.Sent(), std::vector<std::int64_t>{1});
  helper.Update(1.15f);
  EXPECT_EQ(sink.Sent(), std::vector<std::int64_t>{1});
  helper.Update(1.2f);
  EXPECT_EQ(sink.Sent(), (std::vector<std::int64_t>{1, 3}));
  helper.Update(2.0f);
  EXPECT_EQ(sink.Sent(), (std::vector<std::int64_t>{1, 3}));
}

TEST(CacheConnectionHelper, TypesAreThrottledSeparately) {
  Sink sink;
  CacheConnectionHelper helper(&sink.out);
  // With no Update yet the clock is 0, and a new type is due at 0, so its first message goes
  // straight out.
  helper.Send("move", Message(1));
  helper.Send("skill", Message(2));
  helper.Send("move", Message(3));
  EXPECT_EQ(sink.Sent(), (std::vector<std::int64_t>{1, 2}));
  helper.Update(0.2f);
  EXPECT_EQ(sink.Sent(), (std::vector<std::int64_t>{1, 2, 3}));
  // Sent by the update: the next one waits its own interval.
  helper.Send("move", Message(4));
  EXPECT_EQ(sink.Sent(), (std::vector<std::int64_t>{1, 2, 3}));
}

}  // namespace
