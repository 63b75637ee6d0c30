/*
 * Drives animators step by step against small JSON controllers and compares states, events and log
 * lines with exact expectations. A test typically writes a controller into the fixture's content
 * folder, loads it by path, puts it on an object beside a Receiver, sets parameters or calls Play,
 * then steps the runtime. Results come back by three routes: the animator's state queries, g_calls
 * for state behaviours, and the Receiver's list for clip events. SetUp registers the types and
 * handlers before any JSON names them. Outside the sample controller test the steps are 0.125 or
 * 0.25, binary fractions whose sums land exactly on round times.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimationEventHandlers.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/TemplateReader.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Global because the behaviours writing here are built from the controller's description, so a
// test holds no pointer to them. Calls from different states interleave in the order they were
// made, which is what the order checks compare.
std::vector<std::string> g_calls;

// Notes each call it gets, tagged by the state it sits on.
struct Recorder : StateMachineBehaviour {
  static constexpr std::string_view kTypeName = "Recorder";
  // Filled from "fields" in the controller JSON. It has to be a name of the state it sits on,
  // because Note passes it to IsName: a tag "A" on a state "B" would record "enter A (wrong
  // info)".
  std::string tag;
  void OnStateEnter(Animator&, const AnimatorStateInfo& info, int) override { Note("enter", info); }
  void OnStateUpdate(Animator&, const AnimatorStateInfo& info, int) override { Note("update", info); }
  void OnStateExit(Animator&, const AnimatorStateInfo& info, int) override { Note("exit", info); }
  // Folds the check of the info into the recorded text, so a callback given another state's info
  // breaks the ordinary comparison with "enter A" or "update B" and needs no assertion of its own.
  void Note(const char* what, const AnimatorStateInfo& info) {
    // The info must be the state's own, not whatever else the layer plays.
    g_calls.push_back(fmt::format("{} {}{}", what, tag, info.IsName(tag) ? "" : " (wrong info)"));
  }
};
// The description is what lets a JSON field reach the member by name; a new field set from
// "fields" has to be listed here as well.
BOOST_DESCRIBE_STRUCT(Recorder, (StateMachineBehaviour), (tag))

// The handlers clip events may reach.
class Receiver : public Behaviour {
 public:
  static constexpr std::string_view kTypeName = "Receiver";
  // Kept per component, so two animators in one test do not mix their events, unlike the state
  // calls in g_calls.
  std::vector<std::string> got;
  void OnMark(std::string_view text) { got.emplace_back(text); }
  void OnHit(int index) { got.push_back(fmt::format("hit {}", index)); }
  void OnScale(float scale) { got.push_back(fmt::format("scale {}", scale)); }
  // Takes the whole event because the object argument is a variant. get_if answers null for any
  // other alternative, so an event holding neither a controller nor a template records nothing,
  // and a missing entry shows up in the comparison.
  void OnLink(const AnimationEvent& e) {
    if (const auto* c = std::get_if<std::shared_ptr<RuntimeAnimatorController>>(&e.objectReferenceParameter))
      got.push_back("link controller " + (*c)->name);
    else if (const auto* t = std::get_if<Ref<GameObject>>(&e.objectReferenceParameter))
      got.push_back("link template " + (*t)->name());
  }
  // Lets a test see that an exception from one handler ends up in the log and does not stop the
  // events that follow.
  void OnThrow() { throw std::runtime_error("boom"); }
};

class AnimatorTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    // The base fixture goes first; the rest of the method adds to what it sets up.
    EngineTest::SetUp();
    g_calls.clear();
    // Has to come before a controller is loaded: behaviour types are resolved during the load, and
    // an unknown one makes the whole file fail.
    StateMachineBehaviourRegistry::Register<Recorder>();
    ComponentRegistry::Register<Animator>();
    ComponentRegistry::Register<Receiver>();
    // Binds the "functionName" of a clip event to a method. The methods differ in parameter type,
    // and that decides which argument of the event they get: text, int, float, the whole event or
    // none. "OnSecret" is deliberately absent here, as one test needs a name without a handler.
    AnimationEventHandlers::Register<Receiver>("OnMark", &Receiver::OnMark);
    AnimationEventHandlers::Register<Receiver>("OnHit", &Receiver::OnHit);
    AnimationEventHandlers::Register<Receiver>("OnScale", &Receiver::OnScale);
    AnimationEventHandlers::Register<Receiver>("OnLink", &Receiver::OnLink);
    AnimationEventHandlers::Register<Receiver>("OnThrow", &Receiver::OnThrow);
  }

  // Writes the file and loads it through the normal path, so the parser and its checks run too.
  // Cases that use the default path overwrite one another's file, and their expectations hold only
  // if Load reads the present content. Answers null when the description is wrong; the reason is
  // then in the log.
  std::shared_ptr<RuntimeAnimatorController> Controller(const std::string& json,
                                                        const std::string& path = "Animator/Test") {
    WriteContent(path + ".controller", json);
    return RuntimeAnimatorController::Load(path);
  }

  // A live object with a receiver and an animator playing `controller`.
  Animator* Body(std::shared_ptr<RuntimeAnimatorController> controller) {
    GameObject* go = GameObject::Create("Body");
    // Sits on the same object as the animator because clip events are delivered to its handlers
    // there, and Got looks it up through the animator.
    go->AddComponent<Receiver>();
    auto* animator = go->AddComponent<Animator>();
    // A null controller is accepted and leaves an animator that runs without one, so a failed load
    // shows up later as wrong states. Tests that would be misled by this assert the controller
    // first.
    animator->set_runtimeAnimatorController(std::move(controller));
    return animator;
  }

  // A reference to the live list, so a test can also clear it between two phases.
  static std::vector<std::string>& Got(Animator* animator) { return animator->GetComponent<Receiver>()->got; }
  // The state on layer 0 by short name. During a cross-fade this is still the state being left;
  // the one being entered is found with GetNextAnimatorStateInfo.
  static std::string Current(Animator* animator) { return animator->GetCurrentAnimatorStateInfo(0).shortName; }
};

// Two looping one-second states: Idle goes to Jump when Jump fires while
// Ready holds; Jump goes back on its own at the end of its play.
constexpr const char* kJump = R"({
  "parameters": [ { "name": "Jump", "type": "Trigger" }, { "name": "Other", "type": "Trigger" },
                  { "name": "Ready", "type": "Bool" } ],
  "clips": [ { "name": "c", "length": 1, "loop": true } ],
  "layers": [ { "name": "Base Layer", "states": [
    { "name": "Idle", "clip": "c", "transitions": [ { "destination": "Jump", "conditions": [
        { "parameter": "Ready", "mode": "If" }, { "parameter": "Jump", "mode": "If" } ] } ] },
    { "name": "Jump", "clip": "c", "transitions": [ { "destination": "Idle", "hasExitTime": true, "exitTime": 1 } ] } ] } ]
})";

// Idle's transition needs both Ready and the Jump trigger, which makes it possible to have the
// trigger set while the transition cannot be taken. A trigger stays set until a transition that
// tests it is taken, and is cleared at that moment.
TEST_F(AnimatorTest, ATriggerIsConsumedOnlyByTheTransitionThatTakesIt) {
  Animator* a = Body(Controller(kJump));
  a->SetTrigger("Jump");
  a->SetTrigger("Other");
  rt().RunFrames(3, 0.125f);
  EXPECT_EQ(Current(a), "Idle") << "Ready is off";
  EXPECT_TRUE(a->IsTriggerSet("Jump")) << "no transition took it, so it waits";

  a->SetBool("Ready", true);
  rt().RunFrames(1, 0.125f);
  EXPECT_EQ(Current(a), "Jump");
  EXPECT_FALSE(a->IsTriggerSet("Jump")) << "taken with the transition";
  EXPECT_TRUE(a->IsTriggerSet("Other")) << "not tested by the transition taken";

  // Jump is entered at time 0 on the step that takes the trigger, so eight steps of 0.125 bring it
  // to exactly 1.0, its exit time.
  rt().RunFrames(8, 0.125f);
  ASSERT_EQ(Current(a), "Idle") << "back at the end of the jump";
  rt().RunFrames(2, 0.125f);
  EXPECT_EQ(Current(a), "Idle") << "Ready still holds, but the trigger was spent";

  a->SetTrigger("Jump");
  a->ResetTrigger("Jump");
  rt().RunFrames(2, 0.125f);
  EXPECT_EQ(Current(a), "Idle") << "reset before any step saw it";
}

// Each case counts the frame on which the state is left. The first step already advances time, so
// frame n ends at n x dt. An exit time of 0.5 at 0.125 is reached on frame 4, and one of 2.5 at
// 0.25 on frame 10, in the third play.
TEST_F(AnimatorTest, AnExitTimeTransitionLeavesAtTheStepThatReachesIt) {
  struct Case {
    const char* name;
    float exitTime;
    float dt;
    int holdFrom;  // frame from which Hold is on (0: a transition without condition)
    int expectedFrame;
  };
  // The last two cases show that an exit time below 1 holds from its point to the end of the play.
  // Hold coming on at frame 7 finds time 0.875, past 0.5 in the first play, so the state is left
  // there. At frame 10 time is 1.25, only 0.25 into the second play, so it waits for 1.5 at frame
  // 12.
  const Case cases[] = {
      {"half a play", 0.5f, 0.125f, 0, 4},
      {"end of the first play", 1.0f, 0.125f, 0, 8},
      {"from 1 on it is a point of the whole time", 2.5f, 0.25f, 0, 10},
      {"a step over the point still leaves there", 0.9f, 0.25f, 0, 4},
      {"a condition late in the play leaves at once", 0.5f, 0.125f, 7, 7},
      {"a condition after the play waits for the next one", 0.5f, 0.125f, 10, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Passed to fmt as an argument, so its braces stay single, while those of the surrounding
    // format string are doubled. With holdFrom 0 it is empty and the exit time alone decides.
    const std::string conditions = c.holdFrom > 0 ? R"(, "conditions": [ { "parameter": "Hold", "mode": "If" } ])" : "";
    auto controller = Controller(fmt::format(R"({{
      "parameters": [ {{ "name": "Hold", "type": "Bool" }} ],
      "clips": [ {{ "name": "c", "length": 1, "loop": true }} ],
      "layers": [ {{ "name": "Base Layer", "states": [
        {{ "name": "From", "clip": "c",
           "transitions": [ {{ "destination": "To", "hasExitTime": true, "exitTime": {} {} }} ] }},
        {{ "name": "To", "clip": "c" }} ] }} ] }})",
                                             c.exitTime, conditions));
    ASSERT_TRUE(controller);
    Animator* a = Body(controller);
    int left = 0;
    // Zero in left means the state has not been left, so the loop ends at the first frame that
    // shows "To". The limit of 24 is twice the latest expected frame, so a transition that never
    // fires fails the comparison instead of hanging.
    for (int frame = 1; frame <= 24 && !left; ++frame) {
      // Set before the step, so the step of this same frame already sees the condition.
      if (frame == c.holdFrom) a->SetBool("Hold", true);
      rt().Step(c.dt);
      if (Current(a) == "To") left = frame;
    }
    EXPECT_EQ(left, c.expectedFrame);
    // Takes the body out of the scene so that later cases do not step it as well.
    Destroy(a->gameObject());
  }
}

// Hurt and Dead differ in canTransitionToSelf: Hurt sets it, Dead leaves it at false. A restart
// does not change the current state's name, so the test counts "enter" calls to see it.
TEST_F(AnimatorTest, AnyStateTransitionsLeaveEveryStateButRestartTheirOwnOnlyWhenAllowed) {
  Animator* a = Body(Controller(R"({
    "parameters": [ { "name": "Hit", "type": "Trigger" }, { "name": "Dead", "type": "Bool" },
                    { "name": "Run", "type": "Bool" } ],
    "clips": [ { "name": "c", "length": 1, "loop": true } ],
    "layers": [ { "name": "Base Layer", "states": [
      { "name": "Idle", "clip": "c",
        "transitions": [ { "destination": "Run", "conditions": [ { "parameter": "Run", "mode": "If" } ] } ] },
      { "name": "Run", "clip": "c" },
      { "name": "Hurt", "clip": "c", "behaviours": [ { "type": "Recorder", "fields": { "tag": "Hurt" } } ],
        "transitions": [ { "destination": "Idle", "hasExitTime": true, "exitTime": 1 } ] },
      { "name": "Dead", "clip": "c", "behaviours": [ { "type": "Recorder", "fields": { "tag": "Dead" } } ] } ],
      "anyStateTransitions": [
        { "destination": "Dead", "conditions": [ { "parameter": "Dead", "mode": "If" } ] },
        { "destination": "Hurt", "canTransitionToSelf": true, "conditions": [ { "parameter": "Hit", "mode": "If" } ] } ]
    } ]
  })"));
  a->SetBool("Run", true);
  rt().RunFrames(2, 0.125f);
  ASSERT_EQ(Current(a), "Run");
  a->SetTrigger("Hit");
  rt().RunFrames(1, 0.125f);
  EXPECT_EQ(Current(a), "Hurt") << "from a state with no transition of its own";
  // The trigger was spent by the first hit and has to be set again; the state is then left for
  // itself and entered a second time.
  a->SetTrigger("Hit");
  rt().RunFrames(1, 0.125f);
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "enter Hurt"), 2) << "allowed to restart itself";

  a->SetBool("Dead", true);
  // Dead stays true over all ten steps, so its condition holds on each of them. Without the rule
  // against restarting itself, the state would be entered again and again.
  rt().RunFrames(10, 0.125f);
  EXPECT_EQ(Current(a), "Dead");
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "enter Dead"), 1) << "the held bool does not restart it";
}

// Fixes the order of enter, update and exit calls. A state gets no update on the step that enters
// it, nor on the step that exits it.
TEST_F(AnimatorTest, BehavioursAreCalledInOrderAcrossCrossFadesInstantChangesAndPlay) {
  Animator* a = Body(Controller(R"({
    "parameters": [ { "name": "Fade", "type": "Trigger" }, { "name": "Cut", "type": "Trigger" } ],
    "clips": [ { "name": "c", "length": 1, "loop": true } ],
    "layers": [ { "name": "Base Layer", "states": [
      { "name": "A", "clip": "c", "behaviours": [ { "type": "Recorder", "fields": { "tag": "A" } } ],
        "transitions": [ { "destination": "B", "duration": 0.25, "conditions": [ { "parameter": "Fade", "mode": "If" } ] } ] },
      { "name": "B", "clip": "c", "behaviours": [ { "type": "Recorder", "fields": { "tag": "B" } } ],
        "transitions": [ { "destination": "C", "conditions": [ { "parameter": "Cut", "mode": "If" } ] } ] },
      { "name": "C", "clip": "c", "behaviours": [ { "type": "Recorder", "fields": { "tag": "C" } } ] } ] } ]
  })"));
  // Runs one step and returns a copy of just that step's calls, so each expectation covers a
  // single frame.
  auto frame = [&] {
    g_calls.clear();
    rt().Step(0.125f);
    return g_calls;
  };
  EXPECT_THAT(frame(), ElementsAre("enter A"));
  EXPECT_THAT(frame(), ElementsAre("update A"));

  a->SetTrigger("Fade");
  // The fade starts on this step with no time gone. The two following steps add 0.125 each and
  // reach its duration of 0.25, which is why the exit of A comes on the third.
  EXPECT_THAT(frame(), ElementsAre("enter B", "update A")) << "the fade starts: both play";
  EXPECT_TRUE(a->IsInTransition(0));
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("A"));
  EXPECT_TRUE(a->GetNextAnimatorStateInfo(0).IsName("Base Layer.B"));
  EXPECT_THAT(frame(), ElementsAre("update A", "update B"));
  EXPECT_THAT(frame(), ElementsAre("exit A", "update B")) << "a quarter second later the fade is over";
  EXPECT_FALSE(a->IsInTransition(0));
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("B"));
  EXPECT_TRUE(a->GetNextAnimatorStateInfo(0).name.empty());

  a->SetTrigger("Cut");
  EXPECT_THAT(frame(), ElementsAre("exit B", "enter C")) << "an instant change leaves before it enters";
  EXPECT_THAT(frame(), ElementsAre("update C"));

  // Play changes the state queries immediately but holds back the callbacks, so exit and enter
  // arrive together inside the next step.
  a->Play("A");
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("A")) << "Play answers at once";
  EXPECT_THAT(frame(), ElementsAre("exit C", "enter A")) << "the behaviours hear of it at the next step";

  a->Play("A", 0, 0.5f);
  EXPECT_THAT(frame(), ElementsAre("exit A", "enter A")) << "played again from its middle";
  // Play put the state at 0.5, and the step after it added 0.125 of a one-second clip.
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.625f);

  a->SetTrigger("Fade");
  EXPECT_THAT(frame(), ElementsAre("enter B", "update A"));
  // Play arrives while A fades into B. Both have been entered, so both must get their exit, the
  // one being left first, before C is entered.
  a->Play("C");
  EXPECT_FALSE(a->IsInTransition(0)) << "Play ends the fade";
  EXPECT_THAT(frame(), ElementsAre("exit A", "exit B", "enter C"));
}

// Events fire in time order, whatever their order in the file, and a long step must not skip or
// repeat any. In a looping clip the end event of one play comes before the start event of the
// next.
TEST_F(AnimatorTest, ClipEventsFireOncePerPlayHoweverLongTheFrame) {
  struct Case {
    const char* name;
    float length;
    bool loop;
    float dt;
    int frames;
    std::vector<std::string> expected;
  };
  // Events at the start, the middle and the end of the clip.
  const Case cases[] = {
      {"once through, then held", 1.0f, false, 0.25f, 12, {"start", "mid", "end"}},
      {"each loop", 1.0f, true, 0.25f, 12, {"start", "mid", "end", "start", "mid", "end", "start", "mid"}},
      {"one frame over the whole clip", 0.125f, false, 0.25f, 3, {"start", "mid", "end"}},
      {"one frame over two loops", 0.125f, true, 0.25f, 1, {"start", "mid", "end", "start", "mid"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The format arguments are length, loop and half the length. The events are listed as end,
    // start, middle on purpose, to show that file order does not matter.
    Animator* a = Body(Controller(fmt::format(R"({{
      "clips": [ {{ "name": "c", "length": {0}, "loop": {1},
                   "events": [ {{ "time": {0}, "functionName": "OnMark", "stringParameter": "end" }},
                              {{ "time": 0, "functionName": "OnMark", "stringParameter": "start" }},
                              {{ "time": {2}, "functionName": "OnMark", "stringParameter": "mid" }} ] }} ],
      "layers": [ {{ "name": "Base Layer", "states": [ {{ "name": "S", "clip": "c" }} ] }} ] }})",
                                              c.length, c.loop, c.length / 2)));
    rt().RunFrames(c.frames, c.dt);
    EXPECT_EQ(Got(a), c.expected);
    Destroy(a->gameObject());
  }

  // Ten loops of a tenth of a second in frames of a quarter: ten events.
  Animator* a = Body(Controller(R"({
    "clips": [ { "name": "c", "length": 0.1, "loop": true,
                 "events": [ { "time": 0.05, "functionName": "OnHit", "intParameter": 7 } ] } ],
    "layers": [ { "name": "Base Layer", "states": [ { "name": "S", "clip": "c" } ] } ] })"));
  // One second in all. The event falls at 0.05, 0.15 and so on up to 0.95, giving two or three per
  // step, and none may be lost when a step spans several loops.
  rt().RunFrames(4, 0.25f);
  EXPECT_EQ(Got(a).size(), 10u);
}

// Normalized time is the number of plays, with the current play as its fraction. The state's speed
// times its parameter times the animator's speed drives it, while the reported length takes
// account of the first two only. No default state is named, so the first one plays.
TEST_F(AnimatorTest, NormalizedTimeCountsPlaysAtTheStateAndAnimatorSpeeds) {
  Animator* a = Body(Controller(R"({
    "parameters": [ { "name": "Haste", "type": "Float", "defaultFloat": 0.5 } ],
    "clips": [ { "name": "loop", "length": 2, "loop": true }, { "name": "once", "length": 1 } ],
    "layers": [ { "name": "Base Layer", "states": [
      { "name": "Sub.spin", "clip": "loop", "speed": 2, "speedParameter": "Haste" },
      { "name": "Once", "clip": "once" } ] } ] })"));
  rt().RunFrames(5, 0.25f);
  AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
  EXPECT_FLOAT_EQ(info.normalizedTime, 0.625f) << "1.25 s of a 2 s clip at 2 x 0.5";
  EXPECT_FLOAT_EQ(info.length, 2.0f);
  EXPECT_TRUE(info.IsName("spin"));
  EXPECT_TRUE(info.IsName("Base Layer.Sub.spin"));
  EXPECT_FALSE(info.IsName("Sub"));
  EXPECT_EQ(info.fullPathHash, Animator::StringToHash("Base Layer.Sub.spin"));
  EXPECT_EQ(info.shortNameHash, Animator::StringToHash("spin"));
  ASSERT_EQ(a->GetCurrentAnimatorClipInfo(0).size(), 1u);
  EXPECT_EQ(a->GetCurrentAnimatorClipInfo(0)[0].clip->name, "loop");

  // The state now runs at 2 x 1, so its 2 s clip takes 1 s. The animator's speed doubles that
  // again: six steps are 1.5 s, times 4 is 6 s of clip, or three more plays.
  a->SetFloat("Haste", 1.0f);
  a->speed = 2.0f;
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).length, 1.0f) << "the animator's own speed is not the state's";
  rt().RunFrames(6, 0.25f);
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.625f + 3.0f) << "plays keep counting";

  // A state that does not loop still counts past its one play.
  a->speed = 1.0f;
  a->Play("Once");
  rt().RunFrames(10, 0.25f);
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 2.5f);
}

TEST_F(AnimatorTest, PlayFindsAStateByFullPathPathOrShortNameAndWarnsOfOthers) {
  Animator* a = Body(Controller(R"({
    "clips": [ { "name": "c", "length": 1 } ],
    "layers": [ { "name": "Base Layer", "states": [ { "name": "Idle", "clip": "c" }, { "name": "Dead.dead", "clip": "c" } ] },
                { "name": "Face", "states": [ { "name": "Blink", "clip": "c" } ] } ] })"));
  // Going back to Idle before each name makes sure that the name under test moves the state,
  // rather than finding it already there.
  for (const char* name : {"Base Layer.Dead.dead", "Dead.dead", "dead"}) {
    a->Play("Idle");
    a->Play(name, 0, 0.25f);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "Base Layer.Dead.dead") << name;
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f) << name;
  }
  // Layer -1 searches all layers, and the state is found in the second one.
  a->Play("Blink", -1, 0.5f);
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(1).name, "Face.Blink") << "any layer";
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "Base Layer.Dead.dead") << "the other layer keeps its state";

  // Capture starts after the successful calls, so the two failing ones are what it counts.
  testing::LogCapture log;
  a->Play("Blink", 0);
  a->Play("Nowhere");
  EXPECT_EQ(log.Count(LogLevel::Warning, "no state \"Blink\""), 1) << "not in the layer asked for";
  EXPECT_EQ(log.Count(LogLevel::Warning, "no state \"Nowhere\""), 1);
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "Base Layer.Dead.dead");
}

// Assigning a controller resets the animator: default state, time zero, default parameters. This
// also happens when the table assigned is the one already in use.
TEST_F(AnimatorTest, AnOverrideTableSwapsClipsByNameAndAssigningItRestarts) {
  auto base = Controller(R"({
    "parameters": [ { "name": "Power", "type": "Float", "defaultFloat": 1 } ],
    "clips": [ { "name": "placeholder", "length": 1, "events": [ { "time": 0.5, "functionName": "OnMark", "stringParameter": "placeholder" } ] },
               { "name": "slash", "length": 0.5, "events": [ { "time": 0.25, "functionName": "OnMark", "stringParameter": "slash" } ] },
               { "name": "idle", "length": 1, "loop": true } ],
    "layers": [ { "name": "Base Layer", "defaultState": "Idle", "states": [
      { "name": "Idle", "clip": "idle" }, { "name": "Skill.fire", "clip": "placeholder" } ] } ] })",
                         "Animator/Hero");
  // Asserted because base is used directly further down, where a null pointer would crash the
  // test.
  ASSERT_TRUE(base);
  Animator* a = Body(base);
  a->SetFloat("Power", 3.0f);
  a->Play("fire");
  // Stops at 0.25 s, before the placeholder's event at 0.5, so the Receiver's list is still empty
  // when the table is assigned.
  rt().RunFrames(2, 0.125f);

  auto table = std::make_shared<AnimatorOverrideController>(base);
  table->SetOverride("placeholder", base->FindClip("slash"));
  a->set_runtimeAnimatorController(table);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle")) << "restarted at the default state";
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
  EXPECT_FLOAT_EQ(a->GetFloat("Power"), 1.0f) << "parameters back at their defaults";

  a->Play("fire");
  // One full second passes both the slash event at 0.25 and the time at which the placeholder's
  // event would have fired, so a clip that was not swapped would show up in the list.
  rt().RunFrames(8, 0.125f);
  EXPECT_EQ(a->GetCurrentAnimatorClipInfo(0)[0].clip->name, "slash");
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).length, 0.5f);
  EXPECT_THAT(Got(a), ElementsAre("slash")) << "the replacement's events, not the placeholder's";
  std::vector<std::string> clips;
  for (const auto& clip : table->animationClips()) clips.push_back(clip->name);
  // The replacement takes the placeholder's position in the graph's order, and the base's own
  // slash keeps its place, so the name appears twice.
  EXPECT_THAT(clips, ElementsAre("slash", "slash", "idle"));

  a->SetFloat("Power", 2.0f);
  a->set_runtimeAnimatorController(table);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle")) << "the same table again restarts too";
  EXPECT_FLOAT_EQ(a->GetFloat("Power"), 1.0f);

  // The same table as content.
  WriteContent("Animator/HeroSkill.overrideController",
               R"({ "controller": "Animator/Hero", "clips": [ { "name": "kick", "length": 2 } ],
                    "overrides": { "placeholder": "kick", "idle": "slash" } })");
  auto loaded = RuntimeAnimatorController::Load("Animator/HeroSkill");
  ASSERT_TRUE(loaded);
  a->set_runtimeAnimatorController(loaded);
  EXPECT_EQ(a->GetCurrentAnimatorClipInfo(0)[0].clip->name, "slash") << "idle replaced by the base's own slash";
  a->Play("fire");
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).length, 2.0f) << "placeholder replaced by the file's kick";
}

// The event times rise through one play that does not loop, so each event is due once and the
// received list shows both order and arguments.
TEST_F(AnimatorTest, ClipEventsReachOnlyRegisteredHandlersWithTheirArguments) {
  // The assets the events refer to have to exist before the controller is loaded, because object
  // arguments are resolved then and one that cannot be loaded fails the whole file.
  WriteContent("Animator/Other.controller",
               R"({ "layers": [ { "name": "Base Layer", "states": [ { "name": "S" } ] } ] })");
  WriteContent("Fx/Spark.prefab", R"({ "name": "Spark" })");
  Animator* a = Body(Controller(R"({
    "clips": [ { "name": "c", "length": 1, "events": [
      { "time": 0.1, "functionName": "OnHit", "intParameter": 3 },
      { "time": 0.2, "functionName": "OnScale", "floatParameter": 1.5 },
      { "time": 0.3, "functionName": "OnMark", "stringParameter": "x" },
      { "time": 0.4, "functionName": "OnLink", "objectReferenceParameter": { "controller": "Animator/Other" } },
      { "time": 0.5, "functionName": "OnLink", "objectReferenceParameter": { "template": "Fx/Spark" } },
      { "time": 0.6, "functionName": "OnThrow" },
      { "time": 0.7, "functionName": "OnSecret", "stringParameter": "x" },
      { "time": 0.8, "functionName": "OnMark", "stringParameter": "after" } ] } ],
    "layers": [ { "name": "Base Layer", "states": [ { "name": "S", "clip": "c" } ] } ] })"));
  ASSERT_TRUE(a->runtimeAnimatorController());
  testing::LogCapture log;
  rt().RunFrames(4, 0.25f);
  EXPECT_THAT(Got(a), ElementsAre("hit 3", "scale 1.5", "x", "link controller Other", "link template Spark", "after"));
  EXPECT_EQ(log.Count(LogLevel::Warning, "no handler for event \"OnSecret\""), 1);
  EXPECT_EQ(log.Count(LogLevel::Error, "threw in clip event OnThrow: boom"), 1) << "and the events after it still come";
}

// Each case breaks one thing and expects a message that names the place of the mistake. The second
// half shows that a failed load still leaves a usable animator.
TEST_F(AnimatorTest, ABadControllerFileIsAClearErrorAndTheAnimatorRunsOnWithoutIt) {
  struct Case {
    const char* name;
    const char* json;  // null: no file at all
    const char* error;
  };
  const std::string states = R"("layers": [ { "name": "Base Layer", "states": [ )";
  const Case cases[] = {
      {"no file", nullptr, "Animator/Bad: no .controller or .overrideController file"},
      {"not JSON", "{ layers", "not valid JSON"},
      {"an unknown key", R"({ "layer": [] })", "unknown key \"layer\""},
      {"a wrong value", R"({ "parameters": [ { "name": "P", "type": "Double" } ] })",
       "\"parameters\": [0]: field \"type\""},
      {"no layers", R"({ "layers": [] })", "a controller needs at least one layer"},
      {"an unknown destination",
       R"({ "layers": [ { "name": "Base Layer", "states": [ { "name": "Idle", "transitions": [ { "destination": "Nowhere", "hasExitTime": true } ] } ] } ] })",
       "layer \"Base Layer\": state \"Idle\": transition 0: no state \"Nowhere\""},
      {"an unknown parameter",
       R"({ "layers": [ { "name": "Base Layer", "states": [ { "name": "Idle", "transitions": [ { "destination": "Idle", "conditions": [ { "parameter": "Speed", "mode": "If" } ] } ] } ] } ] })",
       "condition 0: no parameter \"Speed\""},
      {"a test that does not fit the parameter",
       R"({ "parameters": [ { "name": "Move", "type": "Bool" } ], "layers": [ { "name": "Base Layer", "states": [ { "name": "Idle", "transitions": [ { "destination": "Idle", "conditions": [ { "parameter": "Move", "mode": "Greater" } ] } ] } ] } ] })",
       "a Bool parameter (\"Move\") cannot be tested with Greater"},
      {"a transition that always holds",
       R"({ "layers": [ { "name": "Base Layer", "states": [ { "name": "Idle", "transitions": [ { "destination": "Idle" } ] } ] } ] })",
       "a transition needs a condition or an exit time"},
      {"a missing clip",
       R"({ "layers": [ { "name": "Base Layer", "states": [ { "name": "Idle", "clip": "idle" } ] } ] })",
       "state \"Idle\": no clip \"idle\""},
      {"an unknown behaviour",
       R"({ "layers": [ { "name": "Base Layer", "states": [ { "name": "Idle", "behaviours": [ { "type": "Nope" } ] } ] } ] })",
       "behaviour 0: unknown behaviour type \"Nope\""},
      {"an event past the clip's end",
       R"({ "clips": [ { "name": "c", "length": 1, "events": [ { "time": 2, "functionName": "OnMark" } ] } ], "layers": [ { "name": "Base Layer", "states": [ { "name": "Idle" } ] } ] })",
       "clip \"c\": event 0 (OnMark): \"time\" must lie within the clip"},
      {"an unloadable event object",
       R"({ "clips": [ { "name": "c", "length": 1, "events": [ { "time": 0, "functionName": "OnLink", "objectReferenceParameter": { "template": "Fx/None" } } ] } ], "layers": [ { "name": "Base Layer", "states": [ { "name": "Idle" } ] } ] })",
       "template \"Fx/None\" not found or unreadable"},
      {"a controller that names itself",
       R"({ "clips": [ { "name": "c", "length": 1, "events": [ { "time": 0, "functionName": "OnLink", "objectReferenceParameter": { "controller": "Animator/Bad" } } ] } ], "layers": [ { "name": "Base Layer", "states": [ { "name": "Idle" } ] } ] })",
       "nested too deep"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the previous case's file, so the case with null JSON finds nothing. Removing a file
    // that does not exist is not an error.
    std::filesystem::remove(root_ / "content" / "Animator" / "Bad.controller");
    if (c.json) WriteContent("Animator/Bad.controller", c.json);
    testing::LogCapture log;
    EXPECT_EQ(RuntimeAnimatorController::Load("Animator/Bad"), nullptr);
    // The path may appear in more than one line, but the reason must be logged exactly once, which
    // the next check tests. On failure that check prints the last line logged.
    EXPECT_THAT(log.Count(LogLevel::Error, "Animator/Bad"), ::testing::Ge(1));
    EXPECT_EQ(log.Count(LogLevel::Error, c.error), 1) << (log.Lines().empty() ? "" : log.Lines().back().text);
  }

  // The animator given what the load answered plays on as one without a
  // controller.
  GameObject* go = GameObject::Create("Body");
  auto* a = go->AddComponent<Animator>();
  // The last case's file, the one that names itself, is still in place, so this load fails and
  // hands over null.
  a->set_runtimeAnimatorController(RuntimeAnimatorController::Load("Animator/Bad"));
  // Without a controller there is no list of states to search, so Play takes the name as it is.
  // Time counts one play per second: three steps of 0.25 give 0.75. The trigger stays set, as no
  // transition exists to take it.
  a->Play("Opening");
  a->SetTrigger("Out");
  rt().RunFrames(3, 0.25f);
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "Opening");
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f);
  EXPECT_TRUE(a->IsTriggerSet("Out"));
}

// The probe samples the same animator twice per frame. Update sees the time left by the previous
// frame and LateUpdate the time after this frame's step, so LateUpdate code can rely on the new
// state.
TEST_F(AnimatorTest, AnimatorsStepBetweenUpdateAndLateUpdateOnTheirOwnClock) {
  // Reads the animator's time in Update and in LateUpdate of each frame.
  class Probe : public Behaviour {
   public:
    Ref<Animator> animator;
    std::vector<float> early, late;

   protected:
    void Update() override { early.push_back(animator->GetCurrentAnimatorStateInfo(0).normalizedTime); }
    void LateUpdate() override { late.push_back(animator->GetCurrentAnimatorStateInfo(0).normalizedTime); }
  };
  auto controller = Controller(R"({ "clips": [ { "name": "c", "length": 1, "loop": true } ],
    "layers": [ { "name": "Base Layer", "states": [ { "name": "S", "clip": "c" } ] } ] })");
  Animator* scaled = Body(controller);
  Animator* unscaled = Body(controller);
  unscaled->updateMode = AnimatorUpdateMode::UnscaledTime;
  // Has no controller at all, to show that the clock setting applies there too.
  auto* legacy = GameObject::Create("Legacy")->AddComponent<Animator>();
  legacy->updateMode = AnimatorUpdateMode::UnscaledTime;
  auto* probe = scaled->gameObject()->AddComponent<Probe>();
  probe->animator = scaled;

  rt().RunFrames(2, 0.25f);
  EXPECT_THAT(probe->early, ElementsAre(0.0f, 0.25f));
  EXPECT_THAT(probe->late, ElementsAre(0.25f, 0.5f));

  // With game time stopped the scaled animator stays at the 0.5 it had reached, while the unscaled
  // ones take in all four steps of 0.25 and reach 1.0.
  Time::SetTimeScale(0.0f);
  rt().RunFrames(2, 0.25f);
  EXPECT_FLOAT_EQ(scaled->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f) << "game time stands";
  EXPECT_FLOAT_EQ(unscaled->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
  EXPECT_FLOAT_EQ(legacy->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f) << "without a controller too";
}

// Plays the controller from the game's own content folder, so a change to that file's clips, fades
// or event names can break the exact expectations here.
TEST_F(AnimatorTest, TheSampleControllerPlaysFromATemplate) {
  Resources::SetRoot(std::filesystem::path(GAME_SOURCE_DIR) / "content");
  // The sample's events use handler names that SetUp does not register; they are routed to
  // existing recording methods, which is why a step shows up as plain text and a missile as "hit
  // 1".
  AnimationEventHandlers::Register<Receiver>("OnStep", &Receiver::OnMark);
  AnimationEventHandlers::Register<Receiver>("OnFireMissile", &Receiver::OnHit);
  std::string error;
  GameObject* asset = ReadTemplate(boost::json::parse(R"({ "name": "Hero", "components": [
      { "type": "Receiver" }, { "type": "Animator", "fields": { "controller": "Animator/Sample" } } ] })")
                                       .as_object(),
                                   "Hero.prefab", error);
  ASSERT_NE(asset, nullptr) << error;
  // Both animators are copies of one template object. They share the loaded controller, which is
  // read-only state to them, but hold their own parameters and time.
  Animator* a = Instantiate(*asset)->GetComponent<Animator>();
  Animator* other = Instantiate(*asset)->GetComponent<Animator>();
  ASSERT_TRUE(a->runtimeAnimatorController());
  EXPECT_EQ(a->runtimeAnimatorController(), other->runtimeAnimatorController()) << "copies share the controller";

  a->SetBool("Move", true);
  rt().RunFrames(9, 0.1f);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Move"));
  EXPECT_THAT(Got(a), ElementsAre("left", "right"));
  EXPECT_TRUE(other->GetCurrentAnimatorStateInfo(0).IsName("Idle")) << "each copy has its own parameters";

  a->SetBool("Move", false);
  rt().RunFrames(1, 0.1f);
  EXPECT_TRUE(a->IsInTransition(0));
  rt().RunFrames(1, 0.1f);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));

  // Drops the footsteps recorded so far, so the next check sees the attack's events alone.
  Got(a).clear();
  a->SetFloat("AttackSpeed", 2.0f);
  a->SetTrigger("Attack");
  rt().RunFrames(1, 0.1f);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Skill.attack"));
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).length, 0.5f);
  // At double speed the attack lasts 0.5 s, so five steps of 0.1 play it through; by then it is
  // fading out, though it still counts as the current state.
  rt().RunFrames(5, 0.1f);
  EXPECT_THAT(Got(a), ElementsAre("hit 1"));
  EXPECT_TRUE(a->IsInTransition(0)) << "the attack played out and fades back";
  EXPECT_TRUE(a->GetNextAnimatorStateInfo(0).IsName("Idle"));

  // Set while the fade back to Idle is running. The fade has to finish first, so Idle becomes
  // current, and the transition to the dead state is taken on the step after that.
  a->SetBool("Dead", true);
  rt().RunFrames(3, 0.1f);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle")) << "a running fade is not interrupted";
  rt().RunFrames(1, 0.1f);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("dead"));
}

}  // namespace

}  // namespace engine
