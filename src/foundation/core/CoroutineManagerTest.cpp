#include "foundation/core/CoroutineManager.h"

#include "engine/runtime/Time.h"
#include "engine/runtime/WallClock.h"
#include "engine/testing/EngineFixture.h"
#include "foundation/core/ExceptionHelper.h"

#include <gmock/gmock.h>

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Exact in binary, so timed waits end on a known tick.
constexpr float kFrame = 0.125f;

// Counts the live instances sharing one counter; a move hands the count over.
// Taken by value, it is moved into the coroutine's frame, where it lives from
// the call that makes the task until the frame is freed, whatever becomes of
// the argument.
struct Alive {
  int* count;
  explicit Alive(int& c) : count(&c) { ++*count; }
  Alive(const Alive& other) : count(other.count) { ++*count; }
  Alive(Alive&& other) noexcept : count(std::exchange(other.count, nullptr)) {}
  Alive& operator=(const Alive&) = delete;
  ~Alive() {
    if (count) --*count;
  }
};

using Journal = std::vector<std::string>;

void Note(Journal* j, const std::string& name) { j->push_back(name + std::to_string(engine::Time::frameCount())); }

// Notes each of its steps; yields nothing between them, so it asks for every
// tick. Ends on its last step.
CoroutineTask CoSteps(Journal* j, std::string name, int steps, Alive) {
  for (int i = 1; i < steps; ++i) {
    Note(j, name);
    co_yield nullptr;
  }
  Note(j, name);
}

class CoroutineManagerTest : public engine::testing::EngineTest {
 protected:
  // One frame with the scheduler ticked in it, as the AI runner does; tick k
  // is frame k.
  void Tick(int n = 1) {
    for (int i = 0; i < n; ++i) {
      rt().Step(kFrame);
      tasks.Update();
    }
  }

  // A fresh runtime for the next case of a table, so ticks count from 1 again.
  void NewCase() {
    runtime_.reset();
    runtime_ = std::make_unique<engine::Runtime>();
    j.clear();
  }

  Journal j;
  int alive = 0;
  // Last, so its frames go before the journal they note in.
  CoroutineManager tasks;
};

// Notes the real time of each step; moves the device clock between the waits.
CoroutineTask CoWaitTime(Journal* j, float seconds, std::optional<engine::SysMillis> deviceClockTo) {
  j->push_back("start " + std::to_string(engine::Time::realtimeAsDouble()));
  co_yield WaitForTime(seconds);
  j->push_back("then " + std::to_string(engine::Time::realtimeAsDouble()));
  if (deviceClockTo) engine::WallClock::Set(*deviceClockTo);
  co_yield WaitForTime(seconds);
  j->push_back("end " + std::to_string(engine::Time::realtimeAsDouble()));
}

TEST_F(CoroutineManagerTest, WaitForTimeEndsAtTheFirstTickItsRealSecondsLaterWhateverTheScaleOrDeviceClock) {
  using namespace std::chrono;
  const engine::SysMillis device = sys_days{2018y / March / 4} + 23h;
  struct Case {
    float timeScale;
    std::optional<engine::SysMillis> deviceClockJump;
  };
  const Case cases[] = {
      {1.0f, std::nullopt}, {0.0f, std::nullopt}, {0.5f, std::nullopt}, {2.0f, std::nullopt},
      {1.0f, device + 1h},  {1.0f, device - 1h},  {1.0f, device + 10min},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "scale " << c.timeScale << (c.deviceClockJump ? " with a clock jump" : ""));
    NewCase();
    engine::WallClock::Set(device);
    engine::Time::SetTimeScale(c.timeScale);
    tasks.StartCoroutine(CoWaitTime(&j, 0.5f, c.deviceClockJump));
    Tick(20);
    // Joined at the end of tick 1, first step at tick 2 (0.25 s), then two
    // waits of 0.5 s each.
    EXPECT_THAT(j, ElementsAre("start 0.250000", "then 0.750000", "end 1.250000"));
  }
}

CoroutineTask CoStarter(Journal* j, CoroutineManager* tasks, int* alive, CoroutineTask* started) {
  Note(j, "A");
  *started = CoSteps(j, "B", 3, Alive(*alive));
  tasks->StartCoroutine(*started);
  co_yield nullptr;
  Note(j, "A");
  co_yield WaitForTime();
  Note(j, "A");
  co_yield WaitForTime();
  Note(j, "A");
}

TEST_F(CoroutineManagerTest, TasksStepOncePerTickFromTheTickAfterTheyJoin) {
  CoroutineTask b;
  tasks.StartCoroutine(CoStarter(&j, &tasks, &alive, &b));
  Tick();
  EXPECT_THAT(j, IsEmpty()) << "a task started between ticks joins at the end of the next one";
  Tick();
  EXPECT_THAT(j, ElementsAre("A2"));
  EXPECT_TRUE(tasks.IsContain(b)) << "started, not yet joined";
  Tick(3);
  EXPECT_THAT(j, ElementsAre("A2", "A3", "B3", "A4", "B4", "A5", "B5"));
  EXPECT_FALSE(tasks.IsContain(b));
}

CoroutineTask CoWaitOn(Journal* j, std::shared_ptr<ICoroutineNext> wait) {
  Note(j, "parent");
  co_yield std::move(wait);
  Note(j, "parent");
}

CoroutineTask CoParent(Journal* j, CoroutineManager* tasks, int* alive) {
  Note(j, "parent");
  co_yield tasks->StartCoroutine(CoSteps(j, "child", 3, Alive(*alive)));
  Note(j, "parent");
}

TEST_F(CoroutineManagerTest, ParentWaitingOnChildStepsInTheTickTheChildEndsOnlyWhenItsTurnFollows) {
  struct Case {
    bool childJoinedFirst;
    std::vector<std::string> steps;
  };
  const Case cases[] = {
      // The child ends at tick 4 before the parent's turn.
      {true, {"child2", "parent2", "child3", "child4", "parent4"}},
      // The parent started the child, so its turn comes first: the child ends
      // at tick 5 after it.
      {false, {"parent2", "child3", "child4", "child5", "parent6"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.childJoinedFirst ? "child joined first" : "parent started the child");
    NewCase();
    if (c.childJoinedFirst) {
      auto child = tasks.StartCoroutine(CoSteps(&j, "child", 3, Alive(alive)));
      tasks.StartCoroutine(CoWaitOn(&j, std::move(child)));
    } else {
      tasks.StartCoroutine(CoParent(&j, &tasks, &alive));
    }
    Tick(5);
    if (!c.childJoinedFirst) {
      EXPECT_EQ(alive, 0) << "the parent's wait must not keep the ended child's frame";
    }
    Tick(3);
    EXPECT_EQ(j, c.steps);
  }
}

CoroutineTask CoStopper(Journal* j, CoroutineManager* tasks, Alive alive) {
  Note(j, "stopper");
  tasks->StartCoroutine(CoSteps(j, "early", 5, alive));
  tasks->StopAllCoroutine();
  tasks->StartCoroutine(CoSteps(j, "fresh", 5, alive));
  co_yield nullptr;
  Note(j, "stopper");
}

TEST_F(CoroutineManagerTest, StopAllThenStartInOneStepLeavesOnlyTheNewTask) {
  tasks.StartCoroutine(CoSteps(&j, "before", 5, Alive(alive)));
  tasks.StartCoroutine(CoStopper(&j, &tasks, Alive(alive)));
  tasks.StartCoroutine(CoSteps(&j, "after", 5, Alive(alive)));
  Tick(2);
  EXPECT_THAT(j, ElementsAre("before2", "stopper2"));
  EXPECT_EQ(alive, 1) << "only the new task's frame is left once the tick is over";
  Tick(2);
  EXPECT_THAT(j, ElementsAre("before2", "stopper2", "fresh3", "fresh4"));
}

CoroutineTask CoFailing(Journal* j, Alive) {
  Note(j, "failing");
  co_yield nullptr;
  Note(j, "failing");
  throw std::runtime_error("no target");
}

TEST_F(CoroutineManagerTest, FailingStepIsReportedOnceAndTheOtherTasksGoOn) {
  for (const bool withCallback : {true, false}) {
    SCOPED_TRACE(withCallback ? "with a callback" : "without one");
    NewCase();
    std::vector<std::string> errors;
    tasks.ErrorCallback = nullptr;
    if (withCallback) {
      tasks.ErrorCallback = [&](std::exception_ptr error) {
        errors.push_back(ExceptionHelper::GetNestExceptionStack(error));
      };
    }
    tasks.StartCoroutine(CoSteps(&j, "first", 4, Alive(alive)));
    tasks.StartCoroutine(CoFailing(&j, Alive(alive)));
    tasks.StartCoroutine(CoSteps(&j, "last", 4, Alive(alive)));
    Tick(3);
    EXPECT_EQ(alive, 2) << "the failed task is dropped in the tick it failed";
    Tick(3);
    EXPECT_THAT(j, ElementsAre("first2", "failing2", "last2", "first3", "failing3", "last3", "first4", "last4",
                               "first5", "last5"));
    if (withCallback) {
      EXPECT_THAT(errors, ElementsAre("no target"));
    }
    EXPECT_EQ(alive, 0);
    tasks.StopAllCoroutine();
  }
}

CoroutineTask CoForever(Alive) {
  for (;;) co_yield WaitForTime(1000.0f);
}

TEST_F(CoroutineManagerTest, FramesOfDroppedTasksAreFreed) {
  tasks.StartCoroutine(CoForever(Alive(alive)));
  tasks.StartCoroutine(CoSteps(&j, "short", 2, Alive(alive)));
  EXPECT_EQ(alive, 2);
  Tick(3);
  EXPECT_EQ(alive, 1) << "an ended task's frame goes with the tick of its last step";
  tasks.StartCoroutine(CoForever(Alive(alive)));
  tasks.StopAllCoroutine();
  EXPECT_EQ(alive, 0) << "stopping between ticks frees running and queued tasks at once";

  {
    CoroutineManager owner;
    owner.StartCoroutine(CoForever(Alive(alive)));
    owner.Update();
    owner.Update();
    EXPECT_EQ(alive, 1);
  }
  EXPECT_EQ(alive, 0) << "the scheduler's frames go with it";
}

}  // namespace
