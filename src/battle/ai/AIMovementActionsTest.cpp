/*
 * Runs the spacing and pursuit actions in a small graph and checks how the chaser moves, faces and
 * stops. The action under test comes first and an endless probe follows it, so the probe's start
 * event marks the end of the action. Steering decisions are counted through CountingTrack, which
 * the fixture registers like an ordinary action type. Tests that run several chasers in turn
 * switch off the old runner and move to a new spot, because the scene is shared by the cases.
 */
#include "battle/ai/KeepDistanceFSMAction.h"
#include "battle/ai/TrackTargetFSMAction.h"
#include "battle/ai/testing/AIGraphFixture.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace ai_testing;

// A pursuit that counts its steering decisions (one probe per decision).
inline int g_Probes = 0;
class CountingTrack : public TrackTargetFSMAction {
 public:
  bool IsHitSomeThinge(FSMAIControl& inAI, engine::Vector3 inDirection) const override {
    ++g_Probes;
    return TrackTargetFSMAction::IsHitSomeThinge(inAI, inDirection);
  }
};
// Naming the base lets the registry read inherited fields such as Distance; without it, a graph
// that sets them would be refused with "no such field".
BOOST_DESCRIBE_STRUCT(CountingTrack, (TrackTargetFSMAction), ())

class AIMovementActionsTest : public AIGraphTest {
 protected:
  void SetUp() override {
    AIGraphTest::SetUp();
    // Must come before a test reads its graph, because an unregistered type name has no reader.
    AIObjectRegistry::RegisterAction<CountingTrack>("CountingTrack");
    g_Probes = 0;
    battle = MakeBattle();
    // Ground, so the chasers stay at the height of the probe.
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->transform()->SetPosition({0, -0.5f, 0});
    // One unit thick and centred at -0.5, so the upper face lies at height 0.
    ground->AddComponent<engine::BoxCollider>()->size = {2000, 1, 2000};
    self = Monster("Self");
    self->FaceToImmediately({0, 0, 1});
  }

  // Runs the action and then a probe that never ends ("start:after" once the
  // action is done) against a target straight ahead.
  FSMAIControl* Run(const std::string& type, const std::string& fields, float targetZ) {
    target = Monster("Target", base + engine::Vector3{0, 0, targetZ}, CampEnum::PLAYER_CAMP);
    auto graph = Graph("Move", R"({"AutoTarget": false, "DefaultState": "A", "States": [{"Name": "A", "Actions": [
        {"type": ")" + type + R"(", "fields": {)" + fields + R"(}},
        {"type": "ProbeAction", "fields": {"Key": "after"}}]}, {"Name": "B"}]})");
    EXPECT_TRUE(graph);
    FSMAIControl* ai = Runner(self, graph);
    ai->OperateCharacter = self;
    ai->set_Target(target);
    EXPECT_TRUE(ai->StartAI());
    return ai;
  }
  bool Ended() const { return CountEvents("start:after") > 0; }
  float Seconds(float seconds) {
    // Rounds to the nearest frame: at 60 frames a second 0.45 s is 27 frames, which plain
    // truncation could turn into 26 through float error.
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    Frames(frames);
    return seconds;
  }
  engine::GameObject* Wall(int layer, engine::Transform* parent = nullptr) {
    engine::GameObject* wall = engine::GameObject::Create("Wall");
    if (parent) wall->transform()->SetParent(parent, false);
    // Centred 1.2 ahead and 0.2 thick, the wall has its near face 1.1 from the chaser. It reaches
    // 2 to each side, so a straight path meets it while a probe to the side does not.
    wall->transform()->SetPosition(base + engine::Vector3{0, 1, 1.2f});
    wall->AddComponent<engine::BoxCollider>()->size = {4, 2, 0.2f};
    wall->set_layer(layer);
    return wall;
  }

  // Each case of a table gets a chaser of its own, far from the others.
  void NextCase() {
    // Earlier characters stay in the scene; Run and Wall place things relative to base, so the
    // whole setup moves along with the new chaser.
    base.x += 100;
    self = Monster("Self", base);
    self->FaceToImmediately({0, 0, 1});
  }

  BattleStageControl* battle = nullptr;
  engine::Vector3 base;
  CharacterControl* self = nullptr;
  CharacterControl* target = nullptr;
};

TEST_F(AIMovementActionsTest, TheBandHoldsBothEndsAndNothingBeyond) {
  KeepDistanceFSMAction spacing;
  spacing.Distance = 15;
  // Deviation is the full width of the band, half on each side: 15 with 8 gives 11 to 19, both
  // included.
  spacing.Deviation = 8;
  CharacterControl* other = Monster("Other", {}, CampEnum::PLAYER_CAMP);
  struct Case {
    float distance;
    bool inside;
  };
  for (const Case c : {Case{11, true}, Case{15, true}, Case{19, true}, Case{10.9f, false}, Case{19.1f, false}}) {
    other->transform()->SetPosition({0, 0, c.distance});
    EXPECT_EQ(spacing.CheckKeepDistanceAction(self, other), c.inside) << c.distance;
  }
  EXPECT_FALSE(spacing.CheckKeepDistanceAction(self, nullptr));
}

TEST_F(AIMovementActionsTest, SpacingWalksForwardsWhenFarAndBackwardsWhenNearFacingTheTarget) {
  struct Case {
    float distance;
    EWalkType walk;
    float towards;  // the sign of the step along the line to the target
  };
  for (const Case c : {Case{30, EWalkType::WalkType_Forward, 1}, Case{5, EWalkType::WalkType_Back, -1}}) {
    FSMAIControl* ai = Run("KeepDistanceFSMAction", "", c.distance);
    ASSERT_TRUE(Until([&] { return self->NowWalkType != EWalkType::WalkType_None; }, 60));
    EXPECT_EQ(self->NowWalkType, c.walk) << c.distance;
    EXPECT_FLOAT_EQ(self->CharacterSpeed, 2) << "walking speed";
    // The wobble is at most 20 degrees off the line.
    EXPECT_GT(self->m_MoveDirection.z * c.towards, 0.93f) << c.distance;
    // Moving and facing are separate: at distance 5 the step has a z below -0.93 while the attack
    // facing keeps a z above 0.99.
    EXPECT_GT((self->GetAttackFaceTo() * engine::Vector3::forward()).z, 0.99f) << "faces the target";
    EXPECT_FALSE(Ended());
    EXPECT_GT(ai->FloatVars["KeepDistanceFSMAction_Time"], 0);
    // Left enabled, the old runner could go on adding events that the next case would count as its
    // own.
    ai->set_enabled(false);
    g_Events.clear();
    NextCase();
  }
}

TEST_F(AIMovementActionsTest, InsideTheBandSpacingCirclesSidewaysAndSlightlyInwards) {
  // Budget spread 0, then the clockwise turn, then no more scripted draws.
  AIRandom::ScriptDraws({0.99f, 0.1f, 0.99f});
  FSMAIControl* ai = Run("KeepDistanceFSMAction", "", 15);
  ASSERT_TRUE(Until([&] { return self->NowWalkType != EWalkType::WalkType_None; }, 60));
  EXPECT_EQ(self->NowWalkType, EWalkType::WalkType_Left);
  EXPECT_LT(self->m_MoveDirection.x, -0.9f) << "to the character's left";
  EXPECT_GT(self->m_MoveDirection.z, 0.1f) << "a little towards the target";
  EXPECT_FLOAT_EQ(ai->FloatVars["KeepDistanceFSMAction_Time"], 0.5f);
  Seconds(1.05f);
  EXPECT_FLOAT_EQ(ai->FloatVars["KeepDistanceFSMAction_Time"], 1.5f) << "circling counts twice the period";
}

TEST_F(AIMovementActionsTest, SpacingWithoutContinuingEndsAtTheFirstCheckInsideTheBand) {
  FSMAIControl* ai = Run("KeepDistanceFSMAction", R"("IsContinueToTimeout": false)", 15);
  // The first check falls between 0.45 s and 0.65 s, so the action is still running at the first
  // look and over at the second.
  Seconds(0.45f);
  EXPECT_FALSE(Ended());
  Seconds(0.2f);
  EXPECT_TRUE(Ended());
  EXPECT_EQ(self->NowWalkType, EWalkType::WalkType_None);
  EXPECT_EQ(self->m_MoveDirection, engine::Vector3::zero());
  EXPECT_EQ(ai->NowState->Name, "A");
}

TEST_F(AIMovementActionsTest, ATransferDuringSpacingRestoresTheRunModeAndSpeed) {
  FSMAIControl* ai = Run("KeepDistanceFSMAction", "", 30);
  Seconds(0.6f);
  ASSERT_EQ(self->NowWalkType, EWalkType::WalkType_Forward);
  ASSERT_EQ(ai->AIContainer->AIStates.back()->Name, "B");
  ai->ChangeState(ai->AIContainer->AIStates.back());
  // Leaving the state in mid-action must undo what the action changed, or the character would
  // enter B still walking at speed 2.
  EXPECT_EQ(self->NowWalkType, EWalkType::WalkType_None);
  EXPECT_FLOAT_EQ(self->CharacterSpeed, 6) << "running speed";
}

TEST_F(AIMovementActionsTest, PursuitOfANearTargetStopsAndEndsAtOnce) {
  Run("TrackTargetFSMAction", "", 10);
  ASSERT_TRUE(Until([&] { return Ended(); }, 10));
  EXPECT_TRUE(Ended());
  EXPECT_EQ(self->m_MoveDirection, engine::Vector3::zero());
}

TEST_F(AIMovementActionsTest, PursuitMakesOneDecisionPerPeriodWithinTheBudget) {
  // With Distance 1 and the target at 100, a chaser running at 6 covers about 15 in 2.5 s, so time
  // alone ends the pursuit.
  Run("CountingTrack", R"("Distance": 1)", 100);
  ASSERT_TRUE(Until([&] { return g_Probes == 1; }, 10));
  ASSERT_TRUE(Until([&] { return self->m_MoveDirection != engine::Vector3::zero(); }, 5));
  EXPECT_GT(self->m_MoveDirection.z, 0.99f) << "chases the target";
  // Decisions at 0, 0.5, 1, 1.5 and 2; the last wait ends the action.
  Seconds(2.35f);
  EXPECT_FALSE(Ended());
  // The fifth wait ends at about 2.5 s; the 2.35 s above stop short of it, and 12 more frames, 0.2
  // s, go past it.
  EXPECT_TRUE(Until([&] { return Ended(); }, 12));
  EXPECT_EQ(g_Probes, 5);
}

TEST_F(AIMovementActionsTest, PursuitWaitingForTheTimeoutStandsWhileCloseAndResumes) {
  Run("CountingTrack", R"("IsWaitForTimeout": true, "Distance": 20)", 10);
  // The target at 10 is within Distance 20, so the chaser stands still and no steering decision is
  // made.
  Seconds(0.3f);
  EXPECT_EQ(self->m_MoveDirection, engine::Vector3::zero());
  EXPECT_EQ(g_Probes, 0);
  target->transform()->SetPosition({0, 0, 40});
  Seconds(0.5f);
  EXPECT_GT(self->m_MoveDirection.z, 0.99f);
  EXPECT_FALSE(Ended());
  // 0.3 + 0.5 + 1.8 = 2.6 s, just past the 2.5 s a default pursuit lasts, so the time spent
  // standing counts towards the budget.
  Seconds(1.8f);
  EXPECT_TRUE(Ended());
}

TEST_F(AIMovementActionsTest, PursuitRunningAwayFleesForTheWholeBudget) {
  // A target at 10 ends a normal pursuit at once; running away ignores that and goes on until the
  // Timeout.
  Run("TrackTargetFSMAction", R"("IsRunaway": true, "Timeout": 0.5)", 10);
  ASSERT_TRUE(Until([&] { return self->m_MoveDirection != engine::Vector3::zero(); }, 200));
  EXPECT_LT(self->m_MoveDirection.z, -0.99f);
  EXPECT_FALSE(Ended());
  ASSERT_TRUE(Until([&] { return Ended(); }, 120));
}

TEST_F(AIMovementActionsTest, PursuitOfAHiddenTargetDropsItWhenNotTrackingInvisible) {
  FSMAIControl* ai = Run("TrackTargetFSMAction", R"("IsTrackInvisible": false)", 100);
  target->IsHidden = true;
  EXPECT_TRUE(Until([&] { return Ended(); }, 10));
  EXPECT_EQ(ai->Target_NoAuto(), nullptr);
}

TEST_F(AIMovementActionsTest, TheProbeSeesWallsButNotMissilesNorTheChasersOwnParts) {
  FSMAIControl* ai = self->gameObject()->AddComponent<FSMAIControl>();
  ai->OperateCharacter = self;
  TrackTargetFSMAction track;
  struct Case {
    int layer;
    bool own;
    bool hit;
  };
  for (const Case c : {Case{0, false, true}, Case{BattleStageControl::MissileLayer, false, false},
                       Case{BattleStageControl::EnemyMissileLayer, false, false}, Case{0, true, false}}) {
    engine::GameObject* wall = Wall(c.layer, c.own ? self->transform() : nullptr);
    Frames(3);
    EXPECT_EQ(track.IsHitSomeThinge(*ai, {0, 0, 1}), c.hit) << c.layer << " " << c.own;
    EXPECT_FALSE(track.IsHitSomeThinge(*ai, {1, 0, 0})) << "nothing to the side";
    // The walls stand on the same spot, so the old one has to be gone before the next case probes
    // there.
    engine::Destroy(wall);
    Frames(1);
  }
  // Beyond the attack reach nothing counts.
  engine::GameObject* wall = Wall(0);
  self->AIAttackLenght = 1;
  EXPECT_FALSE(track.IsHitSomeThinge(*ai, {0, 0, 1}));
  engine::Destroy(wall);
}

TEST_F(AIMovementActionsTest, AWallAheadMakesTheChaserSidestepAMissileDoesNot) {
  struct Case {
    int layer;
    float draw;
    float sideways;  // the sign of the step's x
  };
  // The draw picks the side: 0.1 steps to -x and 0.9 to +x. The expected 0.707 is the sine of 45
  // degrees, so the step is a diagonal. On the missile layer the wall is ignored and x stays near
  // 0.
  for (const Case c : {Case{0, 0.1f, -1}, Case{0, 0.9f, 1}, Case{BattleStageControl::MissileLayer, 0.1f, 0}}) {
    engine::GameObject* wall = Wall(c.layer);
    AIRandom::ScriptDraws({c.draw});
    FSMAIControl* ai = Run("TrackTargetFSMAction", R"("Distance": 1)", 100);
    ASSERT_TRUE(Until([&] { return self->m_MoveDirection != engine::Vector3::zero(); }, 200));
    if (c.sideways == 0)
      EXPECT_NEAR(self->m_MoveDirection.x, 0, 0.01f);
    else
      EXPECT_NEAR(self->m_MoveDirection.x * c.sideways, 0.707f, 0.01f) << c.draw;
    ai->set_enabled(false);
    engine::Destroy(wall);
    NextCase();
  }
}

}  // namespace
