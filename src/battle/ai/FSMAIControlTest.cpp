/*
 * Feeds small JSON graphs to the loader and the runner and checks what comes of them. In most
 * runner tests probe conditions and actions append entries such as "check:a" or "start:x" to the
 * shared g_Events list, so a test can compare which parts were asked or run, and in what order.
 * Some tests call ProcessTransfer directly to see a single evaluation, others advance frames so
 * that polling, actions and heartbeats run on their own. The loader tests compare exact error
 * texts, and the last suite parses the graphs in the content folder.
 */
#include "battle/ai/FSMAIControl.h"

#include "battle/ai/FindTargetFSMAction.h"
#include "battle/ai/testing/AIGraphFixture.h"
#include "engine/assets/Resources.h"
#include "engine/runtime/Time.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/ShippedContent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace ai_testing;

// Gives each test a fresh battle and one monster; gtest builds a new fixture object per test, so
// changes to either do not reach the next test.
class FSMAIControlTest : public AIGraphTest {
 protected:
  void SetUp() override {
    AIGraphTest::SetUp();
    battle = MakeBattle();
    monster = Monster("Wolf");
  }

  // Starts a runner of the graph on the monster.
  FSMAIControl* Run(const std::string& json) {
    auto graph = Graph("G", json);
    // The ASSERT macros return from the function without a value and so cannot be used here. A
    // failed load is recorded and StartAI is still tried, which then fails its own check.
    EXPECT_TRUE(graph);
    FSMAIControl* ai = Runner(monster, graph);
    EXPECT_TRUE(ai->StartAI());
    return ai;
  }

  BattleStageControl* battle = nullptr;
  CharacterControl* monster = nullptr;
};

// Builds the JSON of one condition with a fixed answer: Probe("a", true, 1) gives type
// ProbeCondition with Key "a", Answer true and Group 1. The key is pasted in unescaped, so it must
// hold no quotes or backslashes.
std::string Probe(const std::string& key, bool answer, int group = 0) {
  return R"({"type": "ProbeCondition", "fields": {"Key": ")" + key + R"(", "Answer": )" + (answer ? "true" : "false") +
         R"(, "Group": )" + std::to_string(group) + "}}";
}

TEST(AIStateContainerTest, RefusesABadFileNamingThePlace) {
  struct Case {
    const char* json;
    const char* error;
  };
  // Each row pairs a graph holding one mistake with the whole expected message. Places are
  // zero-based: in the first row two good conditions of the second state come before the bad one,
  // hence States[1] and Conditions[2].
  const Case cases[] = {
      {R"({"DefaultState": "A", "States": [{"Name": "A"}, {"Name": "B", "Transfers": [{"Target": "A",
          "Conditions": [{"type": "HPCondition"}, {"type": "HPCondition"},
                         {"type": "HPCondition", "fields": {"MaxHPRate": "x"}}]}]}]})",
       "AI/Wolf.json: States[1].Transfers[0].Conditions[2].fields.MaxHPRate: expected a number"},
      {R"({"States": [{"Name": "A"}]})", "AI/Wolf.json: DefaultState: the graph names no default state"},
      {R"({"DefaultState": "A", "States": [{"Name": "A", "Transfers": [{"Name": "t"}]}]})",
       "AI/Wolf.json: States[0].Transfers[0].Target: the transfer names no target state"},
      {R"({"DefaultState": "A", "States": [{"Name": "A"}, {"Name": "A"}]})",
       "AI/Wolf.json: States[1].Name: the state \"A\" is named twice"},
      {R"({"DefaultState": "A", "States": [{"Name": "A", "Transfers": [{"Target": "C"}]}]})",
       "AI/Wolf.json: States[0].Transfers[0].Target: no state named \"C\""},
      {R"({"DefaultState": "A", "States": [{"Name": "A", "Actions": [{"type": "system"}]}]})",
       "AI/Wolf.json: States[0].Actions[0].type: no class named \"system\""},
      {R"({"DefaultState": "A", "States": [{"Name": "A", "Actions": [{"type": "FindTargetFSMAction",
          "fields": {"Rule": 1}}]}]})",
       "AI/Wolf.json: States[0].Actions[0].fields.Rule: no such field"},
      {R"({"DefaultState": "A", "States": [{"Name": "A", "Actions": [{"type": "FindTargetFSMAction",
          "fields": {"FindCondition": "Closest"}}]}]})",
       "AI/Wolf.json: States[0].Actions[0].fields.FindCondition: no member named \"Closest\""},
      {R"({"DefaultState": "A", "States": [{"Name": "A", "Actions": [{"type": "FindTargetFSMAction",
          "fields": {"FindCondition": 2}}]}]})",
       "AI/Wolf.json: States[0].Actions[0].fields.FindCondition: expected a member name"},
      {R"({"DefaultState": "A", "Extra": 1, "States": [{"Name": "A"}]})", "AI/Wolf.json: Extra: no such key"},
      {R"({"DefaultState": "A", "States": [{"Name": "A", "Actions": [{"ref": "x"}]}]})",
       "AI/Wolf.json: States[0].Actions[0].ref: no object with the id \"x\" before this place"},
  };
  // A plain TEST runs no fixture SetUp, and the rows about wrong fields only get as far as the
  // field when the class names are already known.
  AIObjectRegistry::RegisterTypes();
  for (const Case& c : cases) {
    // Declared inside the loop so that a row cannot pass on the message left by the row before it.
    std::string error;
    EXPECT_FALSE(AIStateContainer::Parse(c.json, "AI/Wolf.json", error)) << c.error;
    EXPECT_EQ(error, c.error);
  }
}

TEST_F(FSMAIControlTest, AGraphThatDoesNotLoadStartsNoRunner) {
  engine::testing::LogCapture log;
  auto graph = Graph("Bad", R"({"States": []})");
  EXPECT_FALSE(graph);
  EXPECT_EQ(log.Count("AI/Bad.json: DefaultState"), 1);
  FSMAIControl* ai = Runner(monster, graph);
  // The runner is built with a null graph, so StartAI has to refuse it and leave NowState unset
  // instead of entering a state.
  EXPECT_FALSE(ai->StartAI());
  EXPECT_EQ(ai->NowState, nullptr);
  // Refused once, not once per runner.
  EXPECT_FALSE(AIStateContainer::Load("AI/Bad"));
  // The count still stands at one after the first load, StartAI and a second load; reading the
  // file again and reporting it again would make it two.
  EXPECT_EQ(log.Count("AI/Bad.json"), 1);
}

TEST_F(FSMAIControlTest, ReadsTheGraphAndSharesReferencedObjects) {
  auto graph = Graph("Wolf", R"({"Name": "Wolf", "AutoTarget": false, "DefaultState": "Idle", "AnyState": "Any",
    "States": [{"Name": "Any"},
               {"Name": "Idle", "PollingTime": 0.2, "Rect": [1, 2, 3, 4],
                "Actions": [{"id": "find", "type": "FindTargetFSMAction",
                             "fields": {"Name": "find", "FindCondition": "LowestHP", "MaxDistance": 7}}, {"ref": "find"}],
                "Transfers": [{"Name": "low", "Priority": 5, "Target": "Any",
                               "Conditions": [{"type": "HPCondition", "fields": {"Group": 1, "MaxHPRate": 0.3}}]}]}]})");
  ASSERT_TRUE(graph);
  EXPECT_FALSE(graph->AutoTarget);
  // The any-state is an ordinary entry of the state list and is counted with the others.
  ASSERT_EQ(graph->AIStates.size(), 2u);
  AIState* idle = graph->AIStates[1];
  EXPECT_EQ(graph->DefaultState, idle);
  EXPECT_EQ(graph->AnyState, graph->AIStates[0]);
  EXPECT_FLOAT_EQ(idle->PollingTime, 0.2f);
  EXPECT_FLOAT_EQ(idle->Rect.height, 4);
  // "Any" gives no PollingTime, so this pins the default of 0.4 that graphs leaving the key out
  // depend on.
  EXPECT_FLOAT_EQ(graph->AIStates[0]->PollingTime, 0.4f);
  ASSERT_EQ(idle->Actions.size(), 2u);
  // The "ref" entry must yield the very object that carries the id, not an equal copy, so the
  // pointers are compared.
  EXPECT_EQ(idle->Actions[0], idle->Actions[1]);
  auto* find = dynamic_cast<FindTargetFSMAction*>(idle->Actions[0]);
  ASSERT_TRUE(find);
  EXPECT_EQ(find->FindCondition, EFindCondition::LowestHP);
  EXPECT_FLOAT_EQ(find->MaxDistance, 7);
  // Timeout is not in the JSON; the value shows that fields left out keep the default of the
  // class.
  EXPECT_FLOAT_EQ(find->Timeout, 2);
  ASSERT_EQ(idle->Transfers.size(), 1u);
  // The JSON names only the target of a transfer. The source is filled in by the loader from the
  // state that lists it.
  EXPECT_EQ(idle->Transfers[0]->Source, idle);
  EXPECT_EQ(idle->Transfers[0]->Conditions[0]->Group, 1);
  EXPECT_EQ(graph->GetAllStateStrings(), (std::vector<std::string>{"Any-0", "Idle-1"}));
  // "Any" has no transfers of its own here but is the target of the transfer "low" of "Idle".
  EXPECT_TRUE(graph->ContainTransfer(graph->AIStates[0]));
  // The same path gives the same shared graph.
  EXPECT_EQ(AIStateContainer::Load("AI/Wolf"), graph);
}

TEST_F(FSMAIControlTest, ATemplateNamesItsGraphByPathAndCopiesShareIt) {
  auto graph = Graph("Wolf", R"({"DefaultState": "A", "States": [{"Name": "A"}]})");
  WriteContent("Monster/Wolf.prefab",
               R"({"name": "Wolf", "components": [{"type": "FSMAIControl", "fields": {"AIContainer": "AI/Wolf"}}]})");
  engine::GameObject* wolf = engine::Resources::LoadTemplate("Monster/Wolf");
  ASSERT_TRUE(wolf);
  auto* ai = wolf->GetComponent<FSMAIControl>();
  ASSERT_TRUE(ai);
  // The template holds only a path; comparing pointers proves that it was resolved to the graph
  // already loaded and not to a second parse of the file.
  EXPECT_EQ(ai->AIContainer, graph);
  engine::testing::LogCapture log;
  WriteContent("Monster/Lost.prefab",
               R"({"name": "Lost", "components": [{"type": "FSMAIControl", "fields": {"AIContainer": "AI/None"}}]})");
  // A component whose graph cannot be found makes the whole template fail, instead of giving one
  // with an empty AIContainer.
  EXPECT_FALSE(engine::Resources::LoadTemplate("Monster/Lost"));
  EXPECT_EQ(log.Count("AI/None"), 2);
}

// In the first row a and b form one run of group 0: a holds, b does not, so the run fails. The run
// of group 1 holds through c alone, and c is the only condition notified.
TEST_F(FSMAIControlTest, GroupsAreAndedRunsAndTheFiringGroupIsNotified) {
  struct Case {
    const char* what;
    int groups[3];
    bool answers[3];
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"0, 0, 1: the second group holds", {0, 0, 1}, {true, false, true},
       {"check:a", "check:b", "check:c", "transfer:c"}},
      // Three runs: the first holds, and both conditions of value 0 hear it.
      {"0, 1, 0: the first run holds", {0, 1, 0}, {true, true, true}, {"check:a", "transfer:a", "transfer:c"}},
      {"-1, -1, 0: the leading -1 run is never asked", {-1, -1, 0}, {true, true, true},
       {"check:c", "transfer:c"}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The event list is global, so the entries of the previous row would otherwise be compared as
    // part of this one.
    g_Events.clear();
    // One graph per case: graphs are shared by path.
    auto graph = Graph("Groups" + std::to_string(n++),
                       R"({"DefaultState": "A", "States": [{"Name": "A", "Transfers": [{"Target": "B",
        "Conditions": [)" + Probe("a", c.answers[0], c.groups[0]) + "," + Probe("b", c.answers[1], c.groups[1]) +
                           "," + Probe("c", c.answers[2], c.groups[2]) + R"(]}]}, {"Name": "B"}]})");
    ASSERT_TRUE(graph);
    FSMAIControl* ai = Runner(monster, graph);
    ASSERT_TRUE(ai->StartAI());
    // Called directly with no frame in between, so the events are those of exactly one evaluation
    // and no poll can add to them.
    EXPECT_TRUE(ai->ProcessTransfer());
    EXPECT_EQ(ai->NowState->Name, "B");
    EXPECT_EQ(g_Events, c.events);
    // The rows share one monster; the runner of this row is removed before the next row puts
    // another one on it.
    engine::Destroy(ai);
  }
}

// Covers three transfers that must not fire: from the any-state to the state already current, from
// A without conditions, and from A to itself. The probes would answer true, so the empty event
// list shows that they are not even asked.
TEST_F(FSMAIControlTest, TransfersWithoutConditionsOrToTheCurrentStateNeverFire) {
  FSMAIControl* ai = Run(R"({"DefaultState": "A", "AnyState": "Any", "States": [
      {"Name": "Any", "Transfers": [{"Target": "A", "Conditions": [)" + Probe("any", true) + R"(]}]},
      {"Name": "A", "Transfers": [{"Target": "B"}, {"Target": "A", "Conditions": [)" + Probe("self", true) +
                         R"(]}]}, {"Name": "B"}]})");
  EXPECT_FALSE(ai->ProcessTransfer());
  EXPECT_EQ(ai->NowState->Name, "A");
  EXPECT_TRUE(g_Events.empty());
}

TEST_F(FSMAIControlTest, HigherPrioritiesGoFirstAndTheSharedListStaysSorted) {
  // The graph lists priority 1 before priority 5, so the file order alone would give the wrong
  // result. Both probes answer false, which makes the evaluation go through both transfers.
  FSMAIControl* ai = Run(R"({"DefaultState": "A", "States": [{"Name": "A", "Transfers": [
      {"Name": "one", "Priority": 1, "Target": "B", "Conditions": [)" + Probe("1", false) + R"(]},
      {"Name": "five", "Priority": 5, "Target": "B", "Conditions": [)" + Probe("5", false) +
                         R"(]}]}, {"Name": "B"}]})");
  EXPECT_FALSE(ai->ProcessTransfer());
  EXPECT_EQ(g_Events, (std::vector<std::string>{"check:5", "check:1"}));
  // Read through the container and not through the runner: sorting reorders the graph itself,
  // which other runners of the same graph use too.
  const auto& transfers = ai->AIContainer->DefaultState->Transfers;
  EXPECT_EQ(transfers[0]->Priority, 5);
  EXPECT_EQ(transfers[1]->Priority, 1);
}

TEST_F(FSMAIControlTest, TheAnyStateFiresBeforeTheCurrentState) {
  FSMAIControl* ai = Run(R"({"DefaultState": "A", "AnyState": "Any", "States": [
      {"Name": "Any", "Transfers": [{"Target": "FromAny", "Conditions": [)" + Probe("any", true) + R"(]}]},
      {"Name": "A", "Transfers": [{"Target": "FromA", "Conditions": [)" + Probe("a", true) + R"(]}]},
      {"Name": "FromAny"}, {"Name": "FromA"}]})");
  EXPECT_TRUE(ai->ProcessTransfer());
  EXPECT_EQ(ai->NowState->Name, "FromAny");
  // Both transfers could fire. Once the any-state has fired, the conditions of the state that was
  // left must not be asked.
  EXPECT_EQ(CountEvents("check:a"), 0);
}

TEST_F(FSMAIControlTest, AStateWithoutActionsOnlyPolls) {
  // The probe answers false, so the runner stays in A and each poll leaves one entry to count.
  Run(R"({"DefaultState": "A", "States": [{"Name": "A", "PollingTime": 0.1,
      "Transfers": [{"Target": "B", "Conditions": [)" + Probe("poll", false) + R"(]}]}, {"Name": "B"}]})");
  Frames(60);
  // One second of polls every 0.1 s, give or take the first tick.
  EXPECT_GE(CountEvents("check:poll"), 8);
  EXPECT_LE(CountEvents("check:poll"), 10);
}

TEST_F(FSMAIControlTest, ASingleActionRunsAgainAfterEachEnd) {
  // With a single action in the list, each end must lead back to the same action. Ticks makes the
  // probe end by itself; the probes without it in the tests below keep running.
  FSMAIControl* ai = Run(R"({"DefaultState": "A", "States": [{"Name": "A",
      "Actions": [{"type": "ProbeAction", "fields": {"Key": "x", "Ticks": 1}}]}]})");
  Frames(2);
  EXPECT_EQ(CountEvents("start:x"), 0) << "an action never starts in the tick that chose it";
  Frames(30);
  EXPECT_GE(CountEvents("start:x"), 5);
  EXPECT_EQ(CountEvents("change:x"), 0) << "an action that ends by itself is not told of a state change";
  EXPECT_EQ(ai->NowAction, ai->AIContainer->DefaultState->Actions[0]);
}

TEST_F(FSMAIControlTest, AStateChangeTellsTheActionThenDropsItsTasks) {
  auto* flag = R"({"type": "GlobalFlagCondition", "fields": {"CheckFlagName": "Go"}})";
  FSMAIControl* ai = Run(std::string(R"({"DefaultState": "A", "States": [{"Name": "A", "PollingTime": 0.05,
      "Actions": [{"type": "ProbeAction", "fields": {"Key": "x"}}],
      "Transfers": [{"Target": "B", "Conditions": [)") + flag + R"(]}]}, {"Name": "B"}]})");
  // Ten frames are about 0.17 s, three polling periods of 0.05 s. The flag is still down, so the
  // state stays and the action has started just once.
  Frames(10);
  ASSERT_EQ(CountEvents("start:x"), 1);
  FSMAIControl::AddGlobalFlag("Go");
  Frames(10);
  EXPECT_EQ(ai->NowState->Name, "B");
  ASSERT_EQ(CountEvents("change:x"), 1);
  const auto change = std::find(g_Events.begin(), g_Events.end(), "change:x");
  const int steps = CountEvents("step:x");
  Frames(10);
  EXPECT_EQ(CountEvents("step:x"), steps) << "the action's task was dropped";
  // No step may follow the "change:x" entry: the action is told first, and from then on its task
  // must not run again.
  EXPECT_EQ(std::count(change, g_Events.end(), "step:x"), 0);
  // B has no actions, so nothing takes the place of the dropped one.
  EXPECT_EQ(ai->NowAction, nullptr);
}

TEST_F(FSMAIControlTest, NothingRunsOnceTheBattleIsOverOrWithoutABattle) {
  FSMAIControl* ai = Run(R"({"DefaultState": "A", "States": [{"Name": "A", "PollingTime": 0.05,
      "Actions": [{"type": "ProbeAction", "fields": {"Key": "x"}}],
      "Transfers": [{"Target": "B", "Conditions": [)" + Probe("poll", false) + R"(]}]}, {"Name": "B"}]})");
  // StartAI has already succeeded, so what is tested is the ticking: half a second would hold
  // about ten polls of 0.05 s, yet nothing may be recorded.
  battle->IsEndGame = true;
  Frames(30);
  EXPECT_TRUE(g_Events.empty());
  battle->IsEndGame = false;
  Frames(30);
  // Clearing the flag lets the same runner go on without another StartAI, and the action starts
  // once.
  EXPECT_EQ(CountEvents("start:x"), 1);
  EXPECT_GT(CountEvents("check:poll"), 0);
  (void)ai;
}

// Counts the heartbeats in place of the normal command, so the test can tell how many the runner
// issued.
class RecordingSkillNet : public GNetSkillCharacter {
 public:
  void CmdAIHeartBeat() override { ++beats; }
  int beats = 0;
};

TEST_F(FSMAIControlTest, TheHeartbeatGoesOutOnceASecondWhileTheCharacterCanAct) {
  auto* net = monster->gameObject()->AddComponent<GNetCharacter>();
  // The test keeps its own pointer of the derived type, because the runner reaches the object only
  // through the network component set on the monster below.
  auto skillNet = std::make_shared<RecordingSkillNet>();
  net->NetSkillCharacter = skillNet;
  monster->GNetCharacter = net;
  FSMAIControl* ai = Run(R"({"DefaultState": "A", "States": [{"Name": "A"}]})");
  Frames(150);  // 2.5 s
  // The beats fall at about 0, 1 and 2 s, which makes three within 2.5 s.
  EXPECT_EQ(skillNet->beats, 3);

  monster->CharacterSkillControl->set_enabled(false);
  const float next = ai->LastUpdateAIHackTime;
  // One more second takes the clock from 2.5 to 3.5 s, past the attempt due at about 3 s. The
  // skill control is disabled, so no beat may be added.
  Frames(60);
  EXPECT_EQ(skillNet->beats, 3);
  EXPECT_GT(ai->LastUpdateAIHackTime, next) << "the next attempt is still a second later";
}

TEST_F(FSMAIControlTest, AnErrorInATaskIsLoggedAndTheRunnerGoesOn) {
  engine::testing::LogCapture log;
  Run(R"({"DefaultState": "A", "States": [{"Name": "A", "Actions": [
      {"type": "ProbeAction", "fields": {"Key": "bad", "Throw": true}},
      {"type": "ProbeAction", "fields": {"Key": "next"}}]}]})");
  Frames(10);
  // The second action has no Ticks and keeps running, so the list does not come round to the
  // throwing action again and the error is logged once.
  EXPECT_EQ(log.Count("[FSMAIControl] probe failed"), 1);
  EXPECT_EQ(CountEvents("start:next"), 1);
}

TEST_F(FSMAIControlTest, MonsterRotationEndsAtOnceWhenCloseAndElseTurnsWithinTwoSeconds) {
  FSMAIControl* ai = Run(R"({"DefaultState": "A", "States": [{"Name": "A"}]})");
  monster->FaceToImmediately({0, 0, 1});
  // The heading is 0 and the wanted one 5 degrees. That is within the limit of 7, so the task must
  // finish on its first step without yielding.
  const engine::Vector3 fiveOff = engine::Quaternion::Euler(0, 5, 0) * engine::Vector3{0, 0, 1};
  CoroutineTask close = FSMAction::MonsterRotation(*ai, fiveOff);
  EXPECT_EQ(close.MoveNext(), CoroutineTask::Step::Finished);

  CoroutineTask turn = FSMAction::MonsterRotation(*ai, {1, 0, 0});
  const float start = engine::Time::time();
  int steps = 0;
  // The task is stepped by hand here, not by a scheduler; Frames moves the clock and the character
  // between steps. The cap of 600 keeps a turn that never ends from hanging the test.
  while (turn.MoveNext() == CoroutineTask::Step::Yielded && steps < 600) {
    Frames(1);
    ++steps;
  }
  EXPECT_GT(steps, 1);
  EXPECT_TRUE(monster->IsSmoothRotationDone());
  // The task gives up only at the first step after its 2 s deadline, so a little more than 2 s is
  // allowed.
  EXPECT_LE(engine::Time::time() - start, 2.1f);

  // A turn that cannot finish gives up after 2 s of game time.
  monster->FaceToImmediately({0, 0, 1});
  // At this speed the turn cannot be done in time, which leaves the deadline as the only way out.
  monster->RotationSpeed = 0.001f;
  CoroutineTask stuck = FSMAction::MonsterRotation(*ai, {-1, 0, 0});
  const float stuckStart = engine::Time::time();
  steps = 0;
  while (stuck.MoveNext() == CoroutineTask::Step::Yielded && steps < 600) {
    Frames(1);
    ++steps;
  }
  EXPECT_FALSE(monster->IsSmoothRotationDone());
  // The tolerance of 0.05 s is three frames at 60 per second, room for the step that notices the
  // deadline.
  EXPECT_NEAR(engine::Time::time() - stuckStart, 2.0f, 0.05f);
}

}  // namespace

namespace {

// Parses each .json file lying directly in the folder; subfolders are not entered. The file name
// is passed as the label, so a message names the file it belongs to, and EXPECT lets the loop go
// on to report further broken files.
TEST(ShippedAIGraphsTest, EveryGraphOfTheContentLoads) {
  const std::filesystem::path folder = std::filesystem::path(GAME_SOURCE_DIR) / "content" / "AI";
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".json") continue;
    std::string error;
    EXPECT_TRUE(AIStateContainer::Parse(engine::testing::ReadFileText(entry.path()), entry.path().filename().string(), error)) << error;
    ++count;
  }
  // Without this an empty folder would pass with nothing checked.
  EXPECT_GT(count, 0);
}

}  // namespace
