/*
 * Drives the frame loop by hand and checks what a frame does: the order of its phases, when posted
 * calls run, how time is scaled and clamped, and how many fixed steps fit. A test behaviour writes
 * its callbacks to a journal that tasks, posted calls and the camera hook also write to, so one
 * vector shows the order across them all. Frame lengths are binary fractions, which lets many
 * checks compare floats exactly.
 */
#include "engine/runtime/Runtime.h"

#include "engine/render/Camera.h"

#include "engine/testing/EngineFixture.h"
#include "engine/testing/LogCapture.h"

#include <gmock/gmock.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;

class Journaled : public Behaviour {
 public:
  std::vector<std::string>* journal = nullptr;
  std::function<void()> onUpdate;
  std::function<void()> onFixedUpdate;

  // Needs journal to be set first, as the pointer is used without a check.
  void Note(std::string what) { journal->push_back(std::move(what)); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override {
    Note("FixedUpdate");
    // Unlike onUpdate, this hook stays set and runs in each fixed step.
    if (onFixedUpdate) onFixedUpdate();
  }
  void Update() override {
    Note("Update");
    // The hook is emptied before it runs, so it fires once, and a hook that sets a new one keeps
    // it for the next Update.
    if (auto f = std::exchange(onUpdate, nullptr)) f();
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override {
    Note("OnDestroy");
    PlayerPrefs::SetInt("destroyed", 1);
  }
};

class EngineRuntime : public testing::EngineTest {
 protected:
  Journaled* NewJournaled(const std::string& name = "A") {
    GameObject* go = GameObject::Create(name);
    // Kept inactive until journal is set, so that the callbacks which write to it find a valid
    // pointer.
    go->SetActive(false);
    auto* b = go->AddComponent<Journaled>();
    b->journal = &j;
    go->SetActive(true);
    return b;
  }
  std::vector<std::string> j;
};

// The destroy comes from the last task phase, so the test can see that OnDisable and OnDestroy
// still follow in the same frame.
Task CoNote(std::vector<std::string>* j, GameObject* destroyAtEnd) {
  co_yield NextFrame{};
  j->push_back("task");
  co_yield WaitForEndOfFrame{};
  j->push_back("end-of-frame task");
  Destroy(destroyAtEnd);
}

Task CoNoteFixed(std::vector<std::string>* j) {
  co_yield WaitForFixedUpdate{};
  j->push_back("fixed task");
}

TEST_F(EngineRuntime, StepRunsItsPhasesInOrder) {
  PlayerPrefs::Open(dataDir());
  Journaled* b = NewJournaled();
  rt().Post([this] { j.push_back("posted"); });
  rt().tasks().Start(CoNoteFixed(&j), nullptr);
  // Start runs the task to its NextFrame wait while the frame count is 0, so the single Step
  // below, frame 1, carries it through both of its waits. It has no owner and so is not tied to
  // the object it destroys.
  rt().tasks().Start(CoNote(&j, b->gameObject()), nullptr);
  GameObject::Create("Cam")->AddComponent<Camera>()->onPostRender = [this] { j.push_back("render"); };
  rt().Step(0.03125f);  // one fixed step of 0.02

  EXPECT_THAT(j, ElementsAre("Start", "FixedUpdate", "fixed task", "Update", "posted", "task", "LateUpdate",
                             "render", "end-of-frame task", "OnDisable", "OnDestroy"));
  PlayerPrefs::Close();
  PlayerPrefs::Open(dataDir());
  EXPECT_EQ(PlayerPrefs::GetInt("destroyed"), 1) << "the store is written after the frees";
}

TEST_F(EngineRuntime, PostedCallsRunOnTheMainThreadInTheNextFrame) {
  testing::LogCapture log;
  const auto mainThread = std::this_thread::get_id();
  std::vector<std::thread::id> ranOn;
  std::vector<int> ranInFrame;
  auto record = [&] {
    ranOn.push_back(std::this_thread::get_id());
    ranInFrame.push_back(Time::frameCount());
  };
  std::thread worker([&] {
    rt().Post(record);
    rt().Post([] { throw std::runtime_error("late reply"); });
  });
  // Joined before the check, so both calls are already queued and an empty ranOn proves that Post
  // itself ran nothing.
  worker.join();
  EXPECT_TRUE(ranOn.empty());
  rt().Step(0.125f);
  ASSERT_EQ(ranOn.size(), 1u);
  EXPECT_EQ(ranOn[0], mainThread);
  EXPECT_EQ(log.Count(LogLevel::Error, "a posted call threw: late reply"), 1);

  // Posted on the main thread during a frame, or by a posted call: the next
  // frame, so work never runs in the frame that asked for it.
  NewJournaled()->onUpdate = [&] { rt().Post(record); };
  // The 1 comes from the Step above. In frame 2 Update posts one record and this call posts
  // another; both wait for frame 3, though Update comes before the posted calls within a frame.
  rt().Post([&] { rt().Post(record); });
  rt().RunFrames(3, 0.125f);
  EXPECT_THAT(ranInFrame, ElementsAre(1, 3, 3));
}

TEST_F(EngineRuntime, RunUntilChecksBeforeEachFrame) {
  struct Case {
    int trueFromFrame;
    int maxFrames;
    bool result;
    int framesRun;
  };
  // With {5, 5} the condition turns true after the last allowed frame and still counts, so it is
  // checked once more at the limit. With {0, 5} no frame runs at all.
  const Case cases[] = {{0, 5, true, 0}, {3, 5, true, 3}, {5, 5, true, 5}, {6, 5, false, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trueFromFrame);
    const int start = Time::frameCount();
    const bool result =
        rt().RunUntil([&] { return Time::frameCount() - start >= c.trueFromFrame; }, c.maxFrames, 0.125f);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(Time::frameCount() - start, c.framesRun);
  }
}

TEST_F(EngineRuntime, TimeFollowsScaleClampAndFrameCount) {
  Time::SetTimeScale(0.5f);
  rt().Step(0.25f);
  EXPECT_EQ(Time::frameCount(), 1);
  EXPECT_EQ(Time::deltaTime(), 0.125f);
  EXPECT_EQ(Time::unscaledDeltaTime(), 0.25f);
  EXPECT_EQ(Time::time(), 0.125f);
  EXPECT_EQ(Time::unscaledTime(), 0.25f);
  EXPECT_EQ(Time::realtimeSinceStartup(), 0.25f);

  // A long stall moves game time by the maximum step only.
  rt().Step(5.0f);
  // The clamp comes before the scale: 5 seconds are cut to the maximum step and then halved. The
  // unscaled clock takes all 5 seconds.
  EXPECT_EQ(Time::deltaTime(), Time::maximumDeltaTime() * 0.5f);
  EXPECT_EQ(Time::unscaledDeltaTime(), 5.0f);
  EXPECT_EQ(Time::unscaledTime(), 5.25f);
  EXPECT_FLOAT_EQ(Time::time(), 0.125f + Time::maximumDeltaTime() * 0.5f);

  // At scale 0 game time stands still, but frames are still counted.
  Time::SetTimeScale(0);
  rt().Step(0.25f);
  EXPECT_EQ(Time::deltaTime(), 0.0f);
  EXPECT_FLOAT_EQ(Time::time(), 0.125f + Time::maximumDeltaTime() * 0.5f);
  EXPECT_EQ(Time::frameCount(), 3);
}

TEST_F(EngineRuntime, FixedStepsCatchUpWithGameTimeAndSeeTheFixedDelta) {
  Time::SetFixedDeltaTime(0.125f);
  Journaled* b = NewJournaled();
  std::vector<float> deltas;
  b->onFixedUpdate = [&] {
    // Within a fixed step deltaTime reads as the fixed delta, whatever the frame's length or
    // scale.
    EXPECT_TRUE(Time::inFixedTimeStep());
    deltas.push_back(Time::deltaTime());
  };
  struct Case {
    float timeScale;
    float dt;
    int fixedSteps;
  };
  // Game time left over carries into later frames: two frames of 0.0625 make one step of 0.125.
  // The 10 second frame adds about 0.333, which is two steps with 0.083 left; the last frame adds
  // 0.25 to that and again gives two.
  const Case frames[] = {
      {1, 0.0625f, 0}, {1, 0.0625f, 1}, {1, 0.25f, 2}, {1, 10.0f, 2},  // clamped to a third of a second
      {0, 0.25f, 0},   {2, 0.125f, 2},
  };
  for (const Case& c : frames) {
    SCOPED_TRACE(::testing::Message() << "scale " << c.timeScale << " dt " << c.dt);
    Time::SetTimeScale(c.timeScale);
    deltas.clear();
    rt().Step(c.dt);
    EXPECT_EQ(deltas, std::vector<float>(static_cast<std::size_t>(c.fixedSteps), 0.125f));
    EXPECT_FALSE(Time::inFixedTimeStep());
  }
}

// Behaviours that each make one of the frame calls their own; the frame loop
// stops making the calls a type leaves alone, and only those.
class FixedOnly : public Behaviour {
 public:
  int calls = 0;
  void FixedUpdate() override { ++calls; }
};
class UpdateOnly : public Behaviour {
 public:
  int calls = 0;
  void Update() override { ++calls; }
};
class LateOnly : public Behaviour {
 public:
  int calls = 0;
  void LateUpdate() override { ++calls; }
};
// Overrides nothing itself, so its LateUpdate is found only if an override inherited from a class
// in between counts too.
class LateOnlyToo : public LateOnly {};

TEST_F(EngineRuntime, EachBehaviourGetsTheFrameCallsItsTypeMakesItsOwn) {
  // Equal to the frame length below, so a frame holds one fixed step and the three counters rise
  // together.
  Time::SetFixedDeltaTime(0.125f);
  GameObject* go = GameObject::Create("A");
  auto* fixed = go->AddComponent<FixedOnly>();
  auto* update = go->AddComponent<UpdateOnly>();
  auto* late = go->AddComponent<LateOnlyToo>();
  for (int i = 0; i < 3; ++i) rt().Step(0.125f);
  EXPECT_EQ(fixed->calls, 3);
  EXPECT_EQ(update->calls, 3);
  EXPECT_EQ(late->calls, 3);

  // Off and on again, and one added after the others' defaults were reached.
  update->set_enabled(false);
  rt().Step(0.125f);
  update->set_enabled(true);
  // The disabled frame is the fourth, so update ends at 3 + 2 = 5 while fixed and late reach 3 + 1
  // + 2 = 6. The new component sees the last two frames.
  auto* later = go->AddComponent<UpdateOnly>();
  for (int i = 0; i < 2; ++i) rt().Step(0.125f);
  EXPECT_EQ(fixed->calls, 6);
  EXPECT_EQ(update->calls, 5);
  EXPECT_EQ(late->calls, 6);
  EXPECT_EQ(later->calls, 2);
}

TEST_F(EngineRuntime, CurrentRuntimeIsTheNewestOneStillAlive) {
  Runtime* first = &rt();
  {
    Runtime nested;
    EXPECT_EQ(Runtime::Current(), &nested);
  }
  EXPECT_EQ(Runtime::Current(), first);

  // Here the older runtime goes first, and its end must leave the newer one current.
  auto second = std::make_unique<Runtime>();
  runtime_.reset();
  EXPECT_EQ(Runtime::Current(), second.get());
  second.reset();
  EXPECT_EQ(Runtime::Current(), nullptr);
}

}  // namespace
}  // namespace engine
