/*
 * Checks in which frame each kind of wait ends, how a child hands control and exceptions back to
 * its parent, and when coroutine frames are freed. Behaviours start the coroutines and the tests
 * step the runtime by hand; the coroutines leave their trace in journals, frame lists and step
 * counters. Starting a task runs it to its first wait at once, so a task started before any Step
 * notes frame 0 and its first step is already counted.
 */
#include "engine/runtime/Task.h"

#include "engine/testing/EngineFixture.h"
#include "engine/testing/LogCapture.h"

#include <gmock/gmock.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;

// Frame times that are exact in binary, so waits end on a known frame.
constexpr float kFrame = 0.125f;

// Counts the live instances sharing one counter; a coroutine local of this
// type shows whether the coroutine's frame has been freed.
struct Alive {
  int* count;
  explicit Alive(int& c) : count(&c) { ++*count; }
  // Copies count as well, because a parameter taken by value is copied into the coroutine's frame.
  Alive(const Alive& other) : count(other.count) { ++*count; }
  ~Alive() { --*count; }
};

// Owns the tasks of a test; runs a one-shot hook in its next Update or
// LateUpdate, to start tasks in the middle of a frame.
class Owner : public Behaviour {
 public:
  // The expected log lines below begin with this name.
  static constexpr std::string_view kTypeName = "Owner";
  std::function<void(Owner&)> onUpdate;
  std::function<void(Owner&)> onLateUpdate;
  std::vector<std::string>* journal = nullptr;

  void Update() override {
    Note("Update");
    // Emptied before the call, so the hook runs once even if it sets a new one.
    if (auto f = std::exchange(onUpdate, nullptr)) f(*this);
  }
  void LateUpdate() override {
    Note("LateUpdate");
    if (auto f = std::exchange(onLateUpdate, nullptr)) f(*this);
  }
  void Note(const std::string& what) {
    // The journal is optional; tests that do not look at the callbacks leave it null.
    if (journal) journal->push_back(what);
  }
};

class EngineTasks : public testing::EngineTest {
 protected:
  Owner* NewOwner(const std::string& name = "Hero") { return GameObject::Create(name)->AddComponent<Owner>(); }

  // The journal outlives the runtime, which frees the tasks that note in it.
  std::vector<std::string> j;
  // Handed to the coroutines by pointer. Back at 0, the frames that hold an Alive have all been
  // freed.
  int alive = 0;
};

// Notes unscaled time even though it waits on game time, so both kinds of wait are compared on one
// clock. The optional stays empty if the wait never ends.
Task CoWaitGameTime(float seconds, std::optional<float>* resumedAt) {
  co_yield WaitForSeconds{seconds};
  *resumedAt = Time::unscaledTime();
}

Task CoWaitRealTime(float seconds, std::optional<float>* resumedAt) {
  co_yield WaitForSecondsRealtime{seconds};
  *resumedAt = Time::unscaledTime();
}

TEST_F(EngineTasks, GameTimeWaitStretchesWithTimeScaleAndRealTimeWaitIgnoresIt) {
  struct Case {
    bool realTime;
    float timeScale;
    std::optional<float> resumedAt;  // unscaled seconds; none: never
  };
  // At scale 0.5 a frame of 0.125 adds 0.0625 of game time, so a 0.5 second wait takes 8 frames,
  // or 1.0 unscaled. The real time wait takes 4 frames at either scale.
  const Case cases[] = {
      {false, 1.0f, 0.5f}, {false, 0.5f, 1.0f}, {false, 0.0f, std::nullopt},
      {true, 0.5f, 0.5f},  {true, 0.0f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.realTime ? "real time" : "game time") << " at scale " << c.timeScale);
    // The old runtime goes before the new one is made, so a case starts with its clocks at zero.
    // The time scale is set after that, on the new runtime.
    runtime_.reset();
    runtime_ = std::make_unique<Runtime>();
    Time::SetTimeScale(c.timeScale);
    std::optional<float> resumedAt;
    NewOwner()->StartCoroutine(c.realTime ? CoWaitRealTime(0.5f, &resumedAt) : CoWaitGameTime(0.5f, &resumedAt));
    // Five seconds in all, far beyond the latest expected end of 1.0, so an empty result means the
    // wait did not end rather than that the test stopped early.
    rt().RunFrames(40, kFrame);
    EXPECT_EQ(resumedAt, c.resumedAt);
  }
}

// Notes count + 1 frames: one before each wait and one after the last.
Task CoNoteFrames(std::vector<int>* frames, int count) {
  for (int i = 0; i < count; ++i) {
    frames->push_back(Time::frameCount());
    co_yield NextFrame{};
  }
  frames->push_back(Time::frameCount());
}

TEST_F(EngineTasks, NextFrameResumesInTheFollowingFrameEvenWhenStartedBeforeTheTaskPhase) {
  std::vector<int> frames;
  Owner* owner = NewOwner();
  // Update comes before the task phase of the same frame. The task notes 1 there, and the task
  // phase of frame 1 must leave it alone; it goes on in frames 2 and 3.
  owner->onUpdate = [&](Owner& o) { o.StartCoroutine(CoNoteFrames(&frames, 2)); };
  rt().RunFrames(4, kFrame);
  EXPECT_THAT(frames, ElementsAre(1, 2, 3));
}

Task CoWaitConditions(const bool* flag, std::vector<std::string>* j) {
  // The closure captures a plain pointer and owns nothing, which is what allows it to be written
  // inside the co_yield.
  co_yield WaitUntil{[flag] { return *flag; }};
  j->push_back("until " + std::to_string(Time::frameCount()));
  co_yield WaitWhile{[flag] { return *flag; }};
  j->push_back("while " + std::to_string(Time::frameCount()));
}

TEST_F(EngineTasks, WaitUntilAndWaitWhileResumeInTheFrameTheConditionTurns) {
  bool flag = false;
  NewOwner()->StartCoroutine(CoWaitConditions(&flag, &j));
  rt().RunFrames(3, kFrame);
  EXPECT_TRUE(j.empty());
  flag = true;
  rt().Step(kFrame);  // frame 4
  // The second wait began in frame 4 with the flag set, so it holds through frames 5 and 6.
  rt().RunFrames(2, kFrame);
  flag = false;
  rt().Step(kFrame);  // frame 7
  EXPECT_THAT(j, ElementsAre("until 4", "while 7"));
}

Task CoFixedSteps(std::vector<std::string>* j, int count) {
  for (int i = 0; i < count; ++i) {
    co_yield WaitForFixedUpdate{};
    // The delta is noted because it must read 0.125 here, although the frames last 0.0625 or 0.25.
    j->push_back("fixed " + std::to_string(Time::frameCount()) + (Time::inFixedTimeStep() ? " in step" : "") +
                 " dt " + std::to_string(Time::deltaTime()));
  }
}

TEST_F(EngineTasks, FixedUpdateWaitResumesOncePerFixedStep) {
  Time::SetFixedDeltaTime(0.125f);
  NewOwner()->StartCoroutine(CoFixedSteps(&j, 4));
  rt().Step(0.0625f);  // no fixed step yet
  rt().Step(0.0625f);  // one
  // Both steps fall in frame 3, which is why that number appears twice in the result: the second
  // wait begins in the first step and ends in the next one of the same frame.
  rt().Step(0.25f);    // two
  rt().Step(0.0625f);  // none
  rt().Step(0.0625f);  // one
  EXPECT_THAT(j, ElementsAre("fixed 2 in step dt 0.125000", "fixed 3 in step dt 0.125000",
                             "fixed 3 in step dt 0.125000", "fixed 5 in step dt 0.125000"));
}

Task CoEndOfFrame(Owner* owner, int count) {
  for (int i = 0; i < count; ++i) {
    co_yield WaitForEndOfFrame{};
    // Goes through the owner's Note, so the entry lands in the same journal as Update and
    // LateUpdate and their order can be checked.
    owner->Note("end of frame " + std::to_string(Time::frameCount()));
  }
}

TEST_F(EngineTasks, EndOfFrameWaitResumesAfterLateUpdateOncePerFrame) {
  Owner* owner = NewOwner();
  owner->journal = &j;
  // Started in Update, the task's first wait ends in that same frame. Its second wait begins
  // during the end-of-frame phase and must last until the next frame, since a task resumes at most
  // once per phase call.
  owner->onUpdate = [](Owner& o) { o.StartCoroutine(CoEndOfFrame(&o, 2)); };
  rt().RunFrames(2, kFrame);
  EXPECT_THAT(j, ElementsAre("Update", "LateUpdate", "end of frame 1", "Update", "LateUpdate", "end of frame 2"));
}

Task CoChild(int* alive, int frames, bool fail) {
  // Also freed when the child throws, as the exception unwinds the coroutine body.
  Alive a(*alive);
  for (int i = 0; i < frames; ++i) co_yield NextFrame{};
  if (fail) throw std::runtime_error("child failed");
}

Task CoParent(std::vector<std::string>* j, int* alive, bool fail, bool catchIt) {
  Alive a(*alive);
  j->push_back("parent " + std::to_string(Time::frameCount()));
  if (catchIt) {
    try {
      // The child's exception is thrown again at this co_yield, in the frame the child ended, so
      // the try block has to enclose it.
      co_yield CoChild(alive, 2, fail);
    } catch (const std::exception& e) {
      j->push_back(std::string("caught ") + e.what());
    }
  } else {
    co_yield CoChild(alive, 2, fail);
  }
  j->push_back("after child " + std::to_string(Time::frameCount()));
  co_yield NextFrame{};
  j->push_back("done " + std::to_string(Time::frameCount()));
}

TEST_F(EngineTasks, ParentResumesInTheFrameItsChildEnds) {
  Owner* owner = NewOwner();
  owner->StartCoroutine(CoParent(&j, &alive, false, false));
  EXPECT_EQ(alive, 2) << "the child runs at once, inside the parent's first step";
  rt().RunFrames(4, kFrame);
  // The child's two waits take it from frame 0 to frame 2. The parent goes on in frame 2 without
  // losing a frame, and its own wait ends in frame 3.
  EXPECT_THAT(j, ElementsAre("parent 0", "after child 2", "done 3"));
  EXPECT_EQ(alive, 0);
  EXPECT_EQ(owner->RunningTaskCount(), 0u);
}

TEST_F(EngineTasks, ChildExceptionIsCatchableInTheParentElseEndsTheTaskWithOneLogLine) {
  testing::LogCapture log;
  NewOwner()->StartCoroutine(CoParent(&j, &alive, true, true));
  rt().RunFrames(4, kFrame);
  EXPECT_THAT(j, ElementsAre("parent 0", "caught child failed", "after child 2", "done 3"));
  EXPECT_EQ(log.Count(LogLevel::Error, ""), 0);

  j.clear();
  Owner* owner = NewOwner("Mage");
  owner->StartCoroutine(CoParent(&j, &alive, true, false));
  rt().RunFrames(4, kFrame);
  // Four frames ran before, hence the 4. The exception passes through the parent, so nothing is
  // noted after its first entry.
  EXPECT_THAT(j, ElementsAre("parent 4"));
  EXPECT_EQ(alive, 0);
  EXPECT_EQ(owner->RunningTaskCount(), 0u);
  ASSERT_EQ(log.Count(LogLevel::Error, ""), 1);
  EXPECT_EQ(log.Count(LogLevel::Error, "Owner on 'Mage' ended by an exception: child failed"), 1);
}

Task CoForever(int* alive, int* steps) {
  Alive a(*alive);
  for (;;) {
    // Counted before the wait, so starting the task already makes one step.
    ++*steps;
    co_yield NextFrame{};
  }
}

// One task with two frames, and so two Alive objects: stopping it has to free the child as well as
// the parent.
Task CoNestedForever(int* alive, int* steps) {
  Alive a(*alive);
  co_yield CoForever(alive, steps);
}

TEST_F(EngineTasks, TasksEndWithTheirBehaviourAndTheirFramesAreFreed) {
  struct Case {
    const char* what;
    std::function<void(Owner*)> end;
  };
  const Case cases[] = {
      {"disable", [](Owner* o) { o->set_enabled(false); }},
      {"deactivate", [](Owner* o) { o->gameObject()->SetActive(false); }},
      {"deactivate parent",
       [](Owner* o) {
         // The owner's own object is not switched off here; its task has to end because an
         // ancestor became inactive.
         GameObject* parent = GameObject::Create("Parent");
         o->transform()->SetParent(parent->transform());
         parent->SetActive(false);
       }},
      {"destroy", [](Owner* o) { Destroy(o->gameObject()); }},
      {"destroy component", [](Owner* o) { Destroy(o); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int steps = 0;
    Owner* owner = NewOwner();
    owner->StartCoroutine(CoForever(&alive, &steps));
    owner->StartCoroutine(CoNestedForever(&alive, &steps));
    rt().Step(kFrame);
    // One frame from the plain task and two from the nested one.
    ASSERT_EQ(alive, 3);
    const int stepsBefore = steps;
    c.end(owner);
    // Frames run before the checks because a destroyed object is freed at the end of a frame, and
    // the scheduler drops finished tasks when it next resumes a phase.
    rt().RunFrames(3, kFrame);
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(steps, stepsBefore);
    EXPECT_EQ(rt().tasks().Count(), 0u);
  }
}

Task CoThrowAfter(int frames) {
  for (int i = 0; i < frames; ++i) co_yield NextFrame{};
  throw std::runtime_error("bad reply");
}

TEST_F(EngineTasks, ExceptionEndsOnlyTheTaskThatThrewAndIsLoggedOnce) {
  testing::LogCapture log;
  Owner* owner = NewOwner("Shop");
  int steps = 0;
  owner->StartCoroutine(CoThrowAfter(1));
  owner->StartCoroutine(CoForever(&alive, &steps));
  rt().RunFrames(3, kFrame);
  // One step at the start and one in each of the three frames. The other task throws in frame 1,
  // before this one's turn.
  EXPECT_EQ(steps, 4) << "the other task goes on";
  EXPECT_EQ(owner->RunningTaskCount(), 1u);
  EXPECT_EQ(log.Count(LogLevel::Error, ""), 1);
  EXPECT_EQ(log.Count(LogLevel::Error, "Owner on 'Shop' ended by an exception: bad reply"), 1);
}

Task CoStopAllFromChild(Owner* owner, int* alive, std::vector<std::string>* j) {
  Alive a(*alive);
  co_yield NextFrame{};
  // This task is running, so the stop is only noted. The child goes on to its next co_yield, where
  // its frame and its parent's are destroyed; neither journal line below may be reached.
  owner->StopAllCoroutines();
  co_yield NextFrame{};
  j->push_back("child went on after stopping");
}

Task CoStopAllFromInside(Owner* owner, int* alive, std::vector<std::string>* j) {
  Alive a(*alive);
  co_yield CoStopAllFromChild(owner, alive, j);
  j->push_back("parent went on after stopping");
}

TEST_F(EngineTasks, StopAllCoroutinesFromInsideARunningTaskEndsEveryTaskAtItsNextWait) {
  Owner* owner = NewOwner();
  int steps = 0;
  // The stopping task sits between two others, so the stop meets one that has already resumed in
  // this phase and one whose turn is still to come.
  owner->StartCoroutine(CoForever(&alive, &steps));
  owner->StartCoroutine(CoStopAllFromInside(owner, &alive, &j));
  owner->StartCoroutine(CoForever(&alive, &steps));
  // Two plain tasks with one frame each, plus a parent and its child.
  ASSERT_EQ(alive, 4);
  rt().Step(kFrame);
  EXPECT_EQ(alive, 0);
  EXPECT_EQ(owner->RunningTaskCount(), 0u);
  // The scheduler cannot drop entries while it walks its list, so a count of 0 also shows that it
  // tidies up at the end of the phase.
  EXPECT_EQ(rt().tasks().Count(), 0u);
  const int stepsAfterStop = steps;
  rt().RunFrames(2, kFrame);
  EXPECT_EQ(steps, stepsAfterStop);
  EXPECT_TRUE(j.empty());
}

TEST_F(EngineTasks, StopCoroutineEndsThatTaskOnly) {
  Owner* owner = NewOwner();
  Owner* other = NewOwner("Other");
  int stoppedSteps = 0, keptSteps = 0;
  auto stopped = owner->StartCoroutine(CoForever(&alive, &stoppedSteps));
  owner->StartCoroutine(CoForever(&alive, &keptSteps));
  rt().Step(kFrame);

  other->StopCoroutine(stopped);
  rt().Step(kFrame);
  // One step at the start and one in each of two frames: the stop from the other behaviour changed
  // nothing.
  EXPECT_EQ(stoppedSteps, 3) << "another behaviour cannot stop it";

  owner->StopCoroutine(stopped);
  // Checked before the next Step, since a task that is suspended does not have to reach another
  // wait to be freed.
  EXPECT_EQ(alive, 1) << "its frame is freed at once";
  rt().RunFrames(2, kFrame);
  EXPECT_EQ(stoppedSteps, 3);
  // The start, the two frames before the stop and the two after it.
  EXPECT_EQ(keptSteps, 5);
  // By now the scheduler has let go of the state, so this also covers a handle whose task no
  // longer exists.
  owner->StopCoroutine(stopped);  // a stopped task stays stopped
  EXPECT_EQ(owner->RunningTaskCount(), 1u);
}

// The parameter is copied into the frame when the coroutine is created, before its body runs. That
// makes the frame of a task that never starts visible in the count.
Task CoNeverRuns([[maybe_unused]] Alive parameter, bool* ran) {
  *ran = true;
  co_return;
}

TEST_F(EngineTasks, TaskOnAnInactiveBehaviourIsRefused) {
  struct Case {
    const char* what;
    std::function<void(Owner*)> makeInactive;
  };
  const Case cases[] = {
      {"inactive object", [](Owner* o) { o->gameObject()->SetActive(false); }},
      {"disabled", [](Owner* o) { o->set_enabled(false); }},
      {"destroyed", [](Owner* o) { Destroy(o->gameObject()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::LogCapture log;
    Owner* owner = NewOwner("Idle");
    c.makeInactive(owner);
    bool ran = false;
    auto task = owner->StartCoroutine(CoNeverRuns(Alive(alive), &ran));
    // An expired handle shows that no state was kept. With alive at 0, the refused task's frame
    // and its copy of the parameter are gone too.
    EXPECT_TRUE(task.expired());
    EXPECT_FALSE(ran);
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(owner->RunningTaskCount(), 0u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Owner on 'Idle' cannot start a task"), 1);
    // Shows that the task was refused and not merely put off to the next frame. The owner is not
    // used after this, as the destroyed one is freed in this frame.
    rt().Step(kFrame);
    EXPECT_FALSE(ran);
  }
}

// Taken by value, so the coroutine's frame holds its own reference while it is suspended.
Task CoWaitOperation(std::shared_ptr<AsyncOperation> operation, std::vector<std::string>* j) {
  co_yield operation;
  j->push_back("done " + std::to_string(Time::frameCount()));
}

TEST_F(EngineTasks, WaitsForAnAsyncOperationToComplete) {
  auto operation = std::make_shared<AsyncOperation>();
  NewOwner()->StartCoroutine(CoWaitOperation(operation, &j));
  rt().RunFrames(3, kFrame);
  // Progress alone must not end the wait.
  operation->SetProgress(0.5f);
  rt().Step(kFrame);
  EXPECT_TRUE(j.empty());
  rt().Post([&] { operation->Complete(); });
  rt().Step(kFrame);  // frame 5: completed by a posted call, which runs before tasks
  // One frame more, so that a task resumed a frame late would note 6 and fail the check instead of
  // leaving the journal empty.
  rt().Step(kFrame);
  EXPECT_THAT(j, ElementsAre("done 5"));
}

// GCC 12 destroyed these waits twice when they owned something; the sanitizer
// build catches a relapse.
Task CoOwningWaits(std::vector<std::string>* journal) {
  auto shared = std::make_shared<int>(3);
  auto ready = [shared] { return *shared == 3; };
  // A named closure is copied into the wait, so the copy holds a third reference to shared until
  // the next wait replaces it.
  co_yield WaitUntil{ready};
  co_yield WaitUntil{std::function<bool()>(ready)};
  WaitWhile notYet{[shared] { return *shared != 3; }};
  co_yield std::move(notYet);
  std::shared_ptr<AsyncOperation> operation = std::make_shared<AsyncOperation>();
  // Complete before the wait begins. The task still suspends here and goes on in the next task
  // phase.
  operation->Complete();
  co_yield operation;
  // The reference in notYet was moved into the wait and released when the operation's wait
  // replaced it, which leaves two. A closure destroyed twice would make the number too low.
  journal->push_back("owning waits done, " + std::to_string(shared.use_count()) + " owners");  // shared and ready
}

TEST_F(EngineTasks, WaitsThatOwnTheirConditionAreFreedOnce) {
  NewOwner()->StartCoroutine(CoOwningWaits(&j));
  // Four waits that each end one frame after they begin, with a frame to spare.
  rt().RunFrames(5, kFrame);
  EXPECT_THAT(j, ElementsAre("owning waits done, 2 owners"));
}

}  // namespace
}  // namespace engine
