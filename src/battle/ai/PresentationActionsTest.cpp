/*
 * Tests the actions that change how a character looks or stands: the colour and size pulse, the
 * daze, visibility, death and the entrance. Most tests call Run, which builds a graph with the
 * action under test followed by a probe named "next"; reaching that probe is how they see that the
 * action has ended. The pulse component is also driven directly through Begin and End, without a
 * graph.
 */
#include "battle/ai/ChangeColorAndScale.h"
#include "battle/ai/ChangeColorAndScaleAction.h"
#include "battle/ai/DazeFSMAction.h"
#include "battle/ai/DeadAction.h"
#include "battle/ai/EnterAction.h"
#include "battle/ai/VisibleFSMAction.h"

#include "battle/ai/testing/AIGraphFixture.h"
#include "battle/characters/GNetCharacter.h"
#include "battle/scene/GameCameraControl.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace ai_testing;

TEST(ChangeColorAndScaleRounding, PartsCompareAfterRoundingHalfToEven) {
  struct Case {
    engine::Color a, b;
    bool equal;
  };
  // The first two rows show rounding to hundredths: 0.504 becomes 50 and 0.506 becomes 51, so they
  // differ, while 0.496 also becomes 50 and matches. The third row differs in alpha alone and
  // still counts as equal.
  const Case colors[] = {
      {{0.504f, 0, 0, 1}, {0.506f, 0, 0, 1}, false},
      {{0.504f, 0, 0, 1}, {0.496f, 0, 0, 1}, true},
      {{1, 1, 1, 0}, {1, 1, 1, 1}, true},
      {{0, 0.2f, 0, 1}, {0, 0.21f, 0, 1}, false},
  };
  for (const Case& c : colors)
    EXPECT_EQ(ChangeColorAndScale::CheckColor(c.a, c.b), c.equal)
        << c.a.r << "," << c.a.g << " vs " << c.b.r << "," << c.b.g;
  // Sizes compare in tenths: 1.04 and 0.96 both round to 10, whereas 1.06 below rounds to 11.
  EXPECT_TRUE(ChangeColorAndScale::CheckScale({1.04f, 2, 2}, {0.96f, 2, 2}));
  EXPECT_FALSE(ChangeColorAndScale::CheckScale({1.06f, 2, 2}, {1, 2, 2}));
}

// Fixture with one monster whose body renderer carries a known material, so that tests can compare
// its tint with the starting colour. The graph is held as a member because LeaveState reaches into
// it after Run has returned.
class PresentationActionsTest : public AIGraphTest {
 protected:
  void SetUp() override {
    AIGraphTest::SetUp();
    // Services is static and outlives a test. It is reset here and again in TearDown, since a test
    // may install a lambda that captures its own locals by reference.
    EnterAction::Services = {};
    battle = MakeBattle();
    monster = Monster("Golem");
    material = std::make_shared<engine::Material>();
    // Starting colour that the tests expect back after a pulse. It is not white, so a renderer
    // turned white would be noticed.
    material->set_color({0.5f, 0.8f, 1, 1});
    body = monster->GetComponentInChildren<engine::SkinnedMeshRenderer>();
    body->sharedMaterials = {material};
  }
  void TearDown() override {
    EnterAction::Services = {};
    AIGraphTest::TearDown();
  }

  // The action, then the probe "next", which never ends; with a transfer to
  // state B ("b" steps there) on the probe condition "go", answering false
  // until the test says.
  FSMAIControl* Run(const std::string& inType, const std::string& inFields = "") {
    // The run counter gives each graph its own name, as one test may call Run several times.
    graph = Graph("Show" + std::to_string(++runs), R"({"DefaultState": "A", "AutoTarget": false, "States": [
        {"Name": "A", "PollingTime": 0.1, "Actions": [
          {"type": ")" + inType + R"(", "fields": {)" + inFields + R"(}},
          {"type": "ProbeAction", "fields": {"Key": "next"}}],
         "Transfers": [{"Target": "B", "Conditions": [{"type": "ProbeCondition", "fields": {"Key": "go"}}]}]},
        {"Name": "B", "Actions": [{"type": "ProbeAction", "fields": {"Key": "b"}}]}]})");
    EXPECT_TRUE(graph);
    // A repeated Run reuses the runner already on the monster, swaps in the new graph and starts
    // it again, so there is never a second runner steering the same character.
    FSMAIControl* ai = monster->GetComponent<FSMAIControl>();
    if (!ai) ai = Runner(monster, graph);
    ai->AIContainer = graph;
    EXPECT_TRUE(ai->StartAI());
    return ai;
  }
  void LeaveState() {
    // The indices and the cast depend on the layout built in Run: state A comes first, and its
    // only transfer has the probe condition as its only entry. Change them together.
    static_cast<ProbeCondition*>(graph->AIStates[0]->Transfers[0]->Conditions[0])->Answer = true;
  }
  // The body's own copy of the material, which the pulse tints.
  engine::Color Tint() { return body->materials().front()->color(); }

  BattleStageControl* battle = nullptr;
  CharacterControl* monster = nullptr;
  engine::SkinnedMeshRenderer* body = nullptr;
  std::shared_ptr<engine::Material> material;
  std::shared_ptr<AIStateContainer> graph;
  int runs = 0;
};

TEST_F(PresentationActionsTest, AWhitePulseNeverTintsButStillSwingsTheSize) {
  // A prop: a combatant grows toward its own target size every frame.
  engine::GameObject* prop = engine::GameObject::Create("Prop");
  engine::GameObject* mesh = engine::GameObject::Create("Mesh");
  mesh->transform()->SetParent(prop->transform(), false);
  auto* renderer = mesh->AddComponent<engine::SkinnedMeshRenderer>();
  renderer->sharedMaterials = {material};
  auto* pulse = prop->AddComponent<ChangeColorAndScale>();
  Frames(1);
  // White is the neutral tint here, so only the size should react: it swings between the recorded
  // 1 and 2.
  pulse->Begin(ChangeColorAndScale::ChangeMode::ColorAndScale, engine::Color::white(), 5, {2, 2, 2}, 3);
  float largest = 1;
  bool shrankBack = false;
  for (int i = 0; i < 240; ++i) {
    Frames(1);
    EXPECT_EQ(renderer->materials().front()->color(), (engine::Color{0.5f, 0.8f, 1, 1}));
    const float size = prop->transform()->localScale().x;
    // Counts as a swing back only after the size has passed 1.9 and then dropped more than 0.1
    // below its peak, so small jitter near the top does not pass.
    if (largest > 1.9f && size < largest - 0.1f) shrankBack = true;
    largest = std::max(largest, size);
  }
  EXPECT_GT(largest, 1.9f);
  EXPECT_TRUE(shrankBack) << "the size swings back toward the recorded one";
  EXPECT_EQ(material->color(), (engine::Color{0.5f, 0.8f, 1, 1})) << "the shared material is never touched";
  pulse->End();
  EXPECT_EQ(prop->transform()->localScale(), engine::Vector3::one());
}

// Calls Begin twice without an End between. If the second call recorded the look afresh, End would
// put back the reddish tint and the altered size of the first pulse.
TEST_F(PresentationActionsTest, ASecondBeginKeepsTheOwnLookSoEndRestoresIt) {
  auto* pulse = monster->gameObject()->AddComponent<ChangeColorAndScale>();
  Frames(1);
  const engine::Vector3 own = monster->transform()->localScale();
  pulse->Begin(ChangeColorAndScale::ChangeMode::ColorAndScale, engine::Color::red(), 5, {2, 2, 2}, 3);
  Frames(20);
  ASSERT_NE(Tint(), (engine::Color{0.5f, 0.8f, 1, 1}));
  // The second pulse changes colour only, yet End must still undo the size left by the first.
  pulse->Begin(ChangeColorAndScale::ChangeMode::OnlyColor, engine::Color::blue(), 5, {3, 3, 3}, 3);
  Frames(20);
  pulse->End();
  EXPECT_EQ(Tint(), (engine::Color{0.5f, 0.8f, 1, 1}));
  EXPECT_EQ(monster->transform()->localScale(), own);

  // End without any Begin: the size of 2 must stay, not be overwritten by a default.
  auto* fresh = engine::GameObject::Create("Fresh")->AddComponent<ChangeColorAndScale>();
  fresh->transform()->SetLocalScale({2, 2, 2});
  fresh->End();
  EXPECT_EQ(fresh->transform()->localScale(), (engine::Vector3{2, 2, 2})) << "nothing recorded, nothing put back";
}

// The monster starts without the pulse component, so finding it afterwards shows that the action
// added it. The 0.2 s above the three seconds leaves room for ticks.
TEST_F(PresentationActionsTest, ThePulseActionWithDefaultsAddsTheComponentAndEndsAfterThreeSecondsAndATick) {
  Run("ChangeColorAndScaleAction");
  const float seconds = SecondsUntilEnd(5);
  EXPECT_GT(seconds, 3.0f);
  EXPECT_LT(seconds, 3.2f);
  auto* pulse = monster->GetComponent<ChangeColorAndScale>();
  ASSERT_NE(pulse, nullptr);
  EXPECT_FALSE(pulse->Running);
  EXPECT_EQ(Tint(), (engine::Color{0.5f, 0.8f, 1, 1}));
  EXPECT_EQ(monster->transform()->localScale(), engine::Vector3::one());
}

TEST_F(PresentationActionsTest, LeavingTheStateMidPulseRestoresTheColoursAndSize) {
  // ContinueTime 10 is far longer than the test waits, so the pulse can only stop because the
  // state was left.
  Run("ChangeColorAndScaleAction", R"("ToColor": [1, 0, 0, 1], "ColorSpeed": 5, "ToScale": [2, 2, 2],
                                      "ScaleSpeed": 3, "ContinueTime": 10)");
  Frames(40);
  auto* pulse = monster->GetComponent<ChangeColorAndScale>();
  ASSERT_NE(pulse, nullptr);
  ASSERT_TRUE(pulse->Running);
  ASSERT_NE(Tint(), (engine::Color{0.5f, 0.8f, 1, 1}));
  LeaveState();
  ASSERT_TRUE(Until([] { return CountEvents("start:b") > 0; }, 60));
  EXPECT_FALSE(pulse->Running);
  // More frames after the stop would expose a leftover pulse that tints or scales again.
  Frames(30);
  EXPECT_EQ(Tint(), (engine::Color{0.5f, 0.8f, 1, 1}));
  EXPECT_EQ(monster->transform()->localScale(), engine::Vector3::one());
}

TEST_F(PresentationActionsTest, ADazeWithoutMotionStandsForItsPeriodOfGameTime) {
  // Set moving first; otherwise the zero direction checked at the end would hold even if the daze
  // never stopped the character.
  monster->Move({1, 0, 0});
  Run("DazeFSMAction", R"("Period": 1)");
  const float seconds = SecondsUntilEnd(3);
  EXPECT_GT(seconds, 0.95f);
  EXPECT_LT(seconds, 1.15f);
  EXPECT_EQ(monster->m_MoveDirection, engine::Vector3::zero());
}

// A clip that cannot play must neither end the daze early nor leave it waiting for a motion that
// never finishes.
TEST_F(PresentationActionsTest, ADazeWhoseMotionIsRefusedEndsAfterItsPeriodWithoutPlaying) {
  Run("DazeFSMAction", R"("MotionName": "NoSuchClip", "Period": 0.5)");
  const float seconds = SecondsUntilEnd(3);
  EXPECT_GT(seconds, 0.45f);
  EXPECT_LT(seconds, 0.7f);
}

// Three runs on one monster: hidden while the camera follows another, hidden while the camera
// follows it, and shown again. Only the second may clear the focus.
TEST_F(PresentationActionsTest, HidingLetsTheCameraGoOnlyOfTheHiddenCharacter) {
  auto* camera = engine::GameObject::Create("Camera")->AddComponent<GameCameraControl>();
  battle->GameCameraControl = camera;
  CharacterControl* other = Monster("Other");
  camera->set_FocusTarget(other);
  Run("VisibleFSMAction", R"("IsShow": false)");
  ASSERT_TRUE(Until([&] { return Ended(); }, 30));
  EXPECT_FALSE(monster->Visible());
  EXPECT_EQ(camera->FocusTarget(), other);

  camera->set_FocusTarget(monster);
  // The event log carries over between runs, so it is emptied to keep the wait below from being
  // satisfied by the previous run.
  g_Events.clear();
  Run("VisibleFSMAction", R"("IsShow": false)");
  ASSERT_TRUE(Until([&] { return Ended(); }, 30));
  EXPECT_EQ(camera->FocusTarget(), nullptr);

  g_Events.clear();
  Run("VisibleFSMAction", R"("IsShow": true)");
  ASSERT_TRUE(Until([&] { return Ended(); }, 30));
  EXPECT_TRUE(monster->Visible());
}

TEST_F(PresentationActionsTest, TheDeadActionKillsThroughTheDamageHandling) {
  Run("DeadAction");
  // Death has to show up within 30 frames; the health check after it confirms that the hit points
  // were emptied as well.
  ASSERT_TRUE(Until([this] { return monster->IsDead(); }, 30));
  EXPECT_EQ(monster->CharacterData->NowHP(), 0);
}

TEST_F(PresentationActionsTest, TheEntranceTriggersTheMotionTellsTheRoomAndWaitsItsTime) {
  auto* net = monster->gameObject()->AddComponent<GNetCharacter>();
  // The entrance is announced through the skill part of the network character, so both components
  // are attached and linked before the action runs.
  net->NetSkillCharacter = monster->gameObject()->AddComponent<GNetSkillCharacter>();
  monster->GNetCharacter = net;
  int sent = 0;
  // Stands in for the network call: it counts the sends and checks that the monster's own skill
  // component was passed.
  EnterAction::Services.CmdEnterMotion = [&](GNetSkillCharacter& inNet) {
    EXPECT_EQ(&inNet, net->NetSkillCharacter.get());
    ++sent;
  };
  Run("EnterAction", R"("Time": 0.5)");
  const float seconds = SecondsUntilEnd(2);
  EXPECT_EQ(sent, 1);
  EXPECT_GT(seconds, 0.45f);
  EXPECT_LT(seconds, 0.7f);

  g_Events.clear();
  Run("EnterAction", R"("Time": 0)");
  EXPECT_LT(SecondsUntilEnd(1), 0.15f) << "no wait beyond the runner's own ticks";
  // The counter is not reset between the runs, so 2 means one send each, also with no waiting
  // time.
  EXPECT_EQ(sent, 2);
}

}  // namespace
