/*
 * Runs the table-parse worker against real row classes and small lambda parsers, and checks what
 * the parsers are handed, the order they run in and what the main thread may read afterwards. The
 * usual path is Add, then StartThread, then WaitFinish, and only then a look at the values the
 * parsers wrote from the worker's thread. Those values are mostly plain vectors and strings
 * without a lock, so reading them before IsFinish is true would be a data race. Row classes keep
 * their rows in static maps shared by the whole process, so a test that fills one clears it at its
 * end.
 */
#include "tables/ThreadStaticDataControl.h"

#include "engine/testing/LogCapture.h"
#include "foundation/core/StaticDataTable.h"
#include "tables/StandardStaticData.h"

#include <boost/describe.hpp>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using engine::LogLevel;
using engine::testing::LogCapture;
using namespace std::chrono_literals;

// Polls like the main thread does, with a time limit.
bool WaitFinish(const ThreadStaticDataControl& worker, std::chrono::milliseconds limit = 5000ms) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  // Seeing true here is also what publishes the parsers' writes to this thread, so callers need no
  // lock to read them after a true result.
  while (!worker.IsFinish()) {
    // Giving up returns false, which the callers' ASSERT_TRUE reports, instead of polling forever.
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

TEST(ThreadStaticDataControl, StartsEmptyAndUnfinished) {
  ThreadStaticDataControl worker(true);
  EXPECT_TRUE(worker.IsFouce);
  EXPECT_FALSE(worker.IsFinish());
  EXPECT_FLOAT_EQ(worker.LoadProgress(), 0.0f);
  EXPECT_EQ(worker.FinishCount(), 0);
  EXPECT_TRUE(worker.StaticDataList().empty());
}

TEST(ThreadStaticDataControl, TenTablesRaiseProgressByTenths) {
  ThreadStaticDataControl worker;
  // Each parser reads the worker's state as it was after the tables before it.
  std::vector<float> progressSeen;
  std::vector<bool> finishSeen;
  for (int i = 0; i < 10; ++i) {
    worker.Add(ThreadStaticData("StaticData/T" + std::to_string(i), "Id\n1\n", [&](std::string_view, bool) {
      progressSeen.push_back(worker.LoadProgress());
      finishSeen.push_back(worker.IsFinish());
      return true;
    }));
  }
  ASSERT_TRUE(worker.StartThread());
  ASSERT_TRUE(WaitFinish(worker));
  ASSERT_EQ(progressSeen.size(), 10u);
  // Progress rises only after a parser returns: parser 3 runs with three tables done and sees 3 /
  // 10 = 0.3, and the last one sees 0.9. IsFinish is still false inside the last parser, because
  // its own table is not stored yet.
  for (int i = 0; i < 10; ++i) {
    EXPECT_FLOAT_EQ(progressSeen[static_cast<size_t>(i)], static_cast<float>(i) / 10.0f);
    EXPECT_FALSE(finishSeen[static_cast<size_t>(i)]);
  }
  EXPECT_FLOAT_EQ(worker.LoadProgress(), 1.0f);
  EXPECT_EQ(worker.FinishCount(), 10);
  EXPECT_TRUE(worker.FailedPaths().empty());
}

// With no tables there is no parser whose return could raise the progress, and a share worked out
// as 0 / 0 would not be a number. The worker must still end at 1 and set IsFinish, or a loader
// polling an empty queue would wait forever.
TEST(ThreadStaticDataControl, EmptyQueueFinishesAtOnce) {
  ThreadStaticDataControl worker;
  ASSERT_TRUE(worker.StartThread());
  ASSERT_TRUE(WaitFinish(worker));
  EXPECT_FLOAT_EQ(worker.LoadProgress(), 1.0f);
  EXPECT_EQ(worker.FinishCount(), 0);
}

TEST(ThreadStaticDataControl, HandsTextAndForceFlagToParsers) {
  for (bool force : {false, true}) {
    ThreadStaticDataControl worker(force);
    std::string textSeen;
    // Starts as the opposite of the expected flag, so the check below fails if the parser is never
    // called.
    bool forceSeen = !force;
    worker.Add(ThreadStaticData("StaticData/A", "Id\n7\n", [&](std::string_view text, bool f) {
      textSeen = text;
      forceSeen = f;
      return true;
    }));
    ASSERT_TRUE(worker.StartThread());
    ASSERT_TRUE(WaitFinish(worker));
    EXPECT_EQ(textSeen, "Id\n7\n");
    EXPECT_EQ(forceSeen, force);
  }
}

// The map already holds level 1 with 10 points, so the unforced parse keeps it and ignores the 99
// in the queued text. Keeping a filled table counts as success, which is why FailedPaths stays
// empty.
TEST(ThreadStaticDataControl, UnforcedLoadOverLoadedTablesLeavesThemAndFinishes) {
  StandardStaticData::ClearStaticData();
  ASSERT_TRUE(StandardStaticData::InitStaticData("Level,Points\n1,10\n", true));
  ThreadStaticDataControl worker(false);
  worker.Add(ThreadStaticData("StaticData/STANDARD", "Level,Points\n1,99\n", StandardStaticData::InitStaticData, 28));
  ASSERT_TRUE(worker.StartThread());
  ASSERT_TRUE(WaitFinish(worker));
  EXPECT_FLOAT_EQ(StandardStaticData::GetFightValueByLV(1), 10.0f);
  EXPECT_TRUE(worker.FailedPaths().empty());
  StandardStaticData::ClearStaticData();
}

// Covers four ways to fail: an empty text, a false result, an exception and a null parser. The
// entries have no registry index, so they run in the order added, and FailedPaths lists them in
// that order. Failed tables count as finished too, giving 5 and a progress of 1.
TEST(ThreadStaticDataControl, FailingParsersAreLoggedWithTheirPathAndSkipped) {
  StandardStaticData::ClearStaticData();
  LogCapture log;
  ThreadStaticDataControl worker(true);
  worker.Add(ThreadStaticData("StaticData/EMPTY", "", StandardStaticData::InitStaticData));
  worker.Add(ThreadStaticData("StaticData/FALSE", "x", [](std::string_view, bool) { return false; }));
  worker.Add(ThreadStaticData("StaticData/THROWS", "x", [](std::string_view, bool) -> bool {
    // An exception that leaves a thread's function ends the process through std::terminate, so the
    // worker has to catch it around each parser. Its message must reach the log as well, as
    // checked below.
    throw std::runtime_error("broken table");
  }));
  worker.Add(ThreadStaticData("StaticData/NOPARSER", "x", nullptr));
  // Queued after the failures to show that the worker carries on to the next table: level 3 can be
  // read only if this one was parsed.
  worker.Add(ThreadStaticData("StaticData/STANDARD", "Level,Points\n3,30\n", StandardStaticData::InitStaticData));
  ASSERT_TRUE(worker.StartThread());
  ASSERT_TRUE(WaitFinish(worker));

  EXPECT_EQ(worker.FinishCount(), 5);
  EXPECT_FLOAT_EQ(worker.LoadProgress(), 1.0f);
  EXPECT_EQ(worker.FailedPaths(),
            (std::vector<std::string>{"StaticData/EMPTY", "StaticData/FALSE", "StaticData/THROWS", "StaticData/NOPARSER"}));
  for (const char* path : {"StaticData/EMPTY", "StaticData/FALSE", "StaticData/THROWS", "StaticData/NOPARSER"}) {
    EXPECT_EQ(log.Count(LogLevel::Error, path), 1) << path;
  }
  EXPECT_TRUE(log.Contains("broken table"));
  EXPECT_FLOAT_EQ(StandardStaticData::GetFightValueByLV(3), 30.0f);
  StandardStaticData::ClearStaticData();
}

// Two tables in the shape of the guild table and its check-in rewards: each
// reward row is added to the guild row of its level, so the guild table must
// be parsed first.
struct GuildRow : StaticDataTable<GuildRow, int32_t> {
  int32_t Level = 0;
  std::vector<int32_t> CheckinRewards;  // filled by the reward table, not a column
  static constexpr auto KeyField = &GuildRow::Level;
};
BOOST_DESCRIBE_STRUCT(GuildRow, (), (Level))

struct GuildRewardRow : StaticDataTable<GuildRewardRow, int32_t> {
  int32_t Id = 0;
  int32_t Level = 0;
  static constexpr auto KeyField = &GuildRewardRow::Id;
  // Links the reward to the guild row of its level. While the guild map is empty the lookup gives
  // null and the row is refused, so the test's outcome depends on the guild table being parsed
  // first.
  static bool OnStaticDataAdded(GuildRewardRow& row) {
    GuildRow* guild = GuildRow::GetStaticData(row.Level);
    if (!guild) return false;
    guild->CheckinRewards.push_back(row.Id);
    return true;
  }
};
BOOST_DESCRIBE_STRUCT(GuildRewardRow, (), (Id, Level))

TEST(ThreadStaticDataControl, ParsesInRegistryOrderNotQueueOrder) {
  GuildRow::ClearStaticData();
  GuildRewardRow::ClearStaticData();
  std::vector<std::string> order;
  // Wraps a parser so that it notes its path before doing the real work. The path and parser are
  // captured by value because the returned lambda outlives this call; only the order list is
  // shared by reference.
  auto recording = [&order](std::string path, ThreadStaticData::InitFunctionType parser) {
    return [&order, path, parser](std::string_view text, bool force) {
      order.push_back(path);
      return parser(text, force);
    };
  };

  ThreadStaticDataControl worker(true);
  // Queued in load-completion order: the reward table's text arrived first.
  worker.Add(ThreadStaticData("StaticData/GuildCheckinReward", "Id,Level\n100,1\n101,1\n102,2\n",
                              recording("StaticData/GuildCheckinReward", GuildRewardRow::InitStaticData), 21));
  worker.Add(ThreadStaticData("StaticData/STANDARD", "Level,Points\n1,1\n",
                              recording("StaticData/STANDARD", StandardStaticData::InitStaticData), 28));
  worker.Add(ThreadStaticData("StaticData/Guild", "Level\n1\n2\n",
                              recording("StaticData/Guild", GuildRow::InitStaticData), 20));
  worker.Add(ThreadStaticData("StaticData/LobbyBg", "Id\n1\n",
                              recording("StaticData/LobbyBg", [](std::string_view, bool) { return true; }), 1));
  ASSERT_TRUE(worker.StartThread());
  ASSERT_TRUE(WaitFinish(worker));

  // Added with indices 21, 28, 20 and 1, the tables run as 1, 20, 21, 28.
  EXPECT_EQ(order, (std::vector<std::string>{"StaticData/LobbyBg", "StaticData/Guild", "StaticData/GuildCheckinReward",
                                             "StaticData/STANDARD"}));
  EXPECT_TRUE(worker.FailedPaths().empty());
  ASSERT_NE(GuildRow::GetStaticData(1), nullptr);
  EXPECT_EQ(GuildRow::GetStaticData(1)->CheckinRewards, (std::vector<int32_t>{100, 101}));
  EXPECT_EQ(GuildRow::GetStaticData(2)->CheckinRewards, (std::vector<int32_t>{102}));
  GuildRow::ClearStaticData();
  GuildRewardRow::ClearStaticData();
  StandardStaticData::ClearStaticData();
}

// The missing index is the largest int32_t, so sorting needs no special case: the indices max, 5,
// max, 5, 0 become 0, 5, 5, max, max. The stable sort keeps b before b2 and c before a.
TEST(ThreadStaticDataControl, TablesWithoutIndexKeepAddOrderAfterIndexedOnes) {
  std::vector<std::string> order;
  auto parser = [&order](std::string name) {
    return [&order, name](std::string_view, bool) {
      order.push_back(name);
      return true;
    };
  };
  ThreadStaticDataControl worker;
  worker.Add(ThreadStaticData("c", "", parser("c")));
  worker.Add(ThreadStaticData("b", "", parser("b"), 5));
  worker.Add(ThreadStaticData("a", "", parser("a")));
  worker.Add(ThreadStaticData("b2", "", parser("b2"), 5));
  worker.Add(ThreadStaticData("z", "", parser("z"), 0));
  // Parses on this thread, so the order list is complete on return and no wait is needed.
  ASSERT_TRUE(worker.ParseNow());
  EXPECT_TRUE(worker.IsFinish());
  EXPECT_EQ(order, (std::vector<std::string>{"z", "b", "b2", "c", "a"}));
}

TEST(ThreadStaticDataControl, QueueIsClosedOnceStarted) {
  LogCapture log;
  ThreadStaticDataControl worker;
  ASSERT_TRUE(worker.StartThread());
  // Refused even though the queue is empty and the thread may already be done: what closes the
  // queue is the start, not the finish. Growing the vector while the worker walks it could move
  // the entries under its parser.
  EXPECT_FALSE(worker.Add(ThreadStaticData("StaticData/LATE", "x", [](std::string_view, bool) { return true; })));
  EXPECT_FALSE(worker.StartThread());
  EXPECT_FALSE(worker.ParseNow());
  ASSERT_TRUE(WaitFinish(worker));
  EXPECT_EQ(worker.FinishCount(), 0);
  EXPECT_EQ(log.Count(LogLevel::Error, "StaticData/LATE"), 1);
}

// The main thread sees every stored row once it sees IsFinish (run this under
// ThreadSanitizer to check the release/acquire pair).
TEST(ThreadStaticDataControl, RowsAreVisibleAfterFinish) {
  StandardStaticData::ClearStaticData();
  std::string text = "Level,Points\n";
  // Level i gets 2 * i points, so level 250 must read 500.
  for (int i = 1; i <= 500; ++i) text += std::to_string(i) + "," + std::to_string(i * 2) + "\n";
  ThreadStaticDataControl worker(true);
  worker.Add(ThreadStaticData("StaticData/STANDARD", text, StandardStaticData::InitStaticData, 28));
  ASSERT_TRUE(worker.StartThread());
  ASSERT_TRUE(WaitFinish(worker));
  EXPECT_EQ(StandardStaticData::s_StaticDataMap.size(), 500u);
  EXPECT_FLOAT_EQ(StandardStaticData::GetFightValueByLV(250), 500.0f);
  StandardStaticData::ClearStaticData();
}

// A worker destroyed mid-load stops before its next table and joins its
// thread, so no parser runs on after the worker is gone.
TEST(ThreadStaticDataControl, DestroyingARunningWorkerStopsAndJoins) {
  // These three are atomic because the test and the parsers use them at the same time, before
  // IsFinish could order anything.
  std::atomic<bool> destroying{false};
  std::atomic<int> started{0};
  std::atomic<int> finished{0};
  auto worker = std::make_unique<ThreadStaticDataControl>();
  for (int i = 0; i < 5; ++i) {
    worker->Add(ThreadStaticData("StaticData/T" + std::to_string(i), "", [&](std::string_view, bool) {
      started.fetch_add(1);
      auto deadline = std::chrono::steady_clock::now() + 5s;
      while (!destroying.load() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
      // Keeps the first table running for a moment after the flag is set, so that the destructor
      // can ask for the stop meanwhile. Without the pause the parser could return and the second
      // table start before the request arrives.
      std::this_thread::sleep_for(50ms);
      finished.fetch_add(1);
      return true;
    }));
  }
  ASSERT_TRUE(worker->StartThread());
  while (started.load() == 0) std::this_thread::sleep_for(1ms);
  // Must come before the reset: the destructor joins the thread, and the parser would otherwise
  // hold that join until its own 5 s limit.
  destroying.store(true);
  worker.reset();
  // Equal counts show that the table in progress ran to its end before the destructor returned;
  // the count of 1 shows that the other four never began.
  EXPECT_EQ(started.load(), finished.load());
  EXPECT_EQ(finished.load(), 1);
}

}  // namespace
