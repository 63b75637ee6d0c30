#include "battle/ai/PingPongWalkAction.h"

#include "battle/ai/testing/AIGraphFixture.h"
#include "battle/characters/CharacterControl.h"
#include "engine/runtime/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace ai_testing;

class PingPongWalkActionTest : public AIGraphTest {
 protected:
  void SetUp() override {
    AIGraphTest::SetUp();
    MakeBattle();
    monster = Monster("Wolf");
    // No ground in these tests: nothing may pull the character down.
    monster->FallAcceleration = {};
    monster->BornPosition = {};
    monster->BornRotation = engine::Quaternion::identity();
  }

  FSMAIControl* Run(const std::string& fields = "{}") {
    auto graph = Graph("Walk", R"({"DefaultState": "A", "States": [{"Name": "A",
        "Actions": [{"type": "PingPongWalkAction", "fields": )" + fields + "}]}]}");
    EXPECT_TRUE(graph);
    FSMAIControl* ai = Runner(monster, graph);
    EXPECT_TRUE(ai->StartAI());
    return ai;
  }

  // A runner in a state without actions, to drive a walk by hand.
  FSMAIControl* Idle() {
    FSMAIControl* ai = Runner(monster, Graph("Idle", R"({"DefaultState": "A", "States": [{"Name": "A"}]})"));
    EXPECT_TRUE(ai->StartAI());
    return ai;
  }

  // Steps until the walk task has ended; the seconds it took, or -1.
  float Walk(FSMAIControl* ai, const PingPongWalkAction& action, engine::Vector3 target) {
    CoroutineTask walk = const_cast<PingPongWalkAction&>(action).WalkToTarget(*ai, target);
    CoroutineTask copy = walk;
    ai->CoroutineManager->StartCoroutine(std::move(walk));
    const float start = engine::Time::realtimeSinceStartup();
    if (!Until([&] { return !ai->CoroutineManager->IsContain(copy); }, 600)) return -1;
    return engine::Time::realtimeSinceStartup() - start;
  }

  float Z() const { return monster->transform()->position().z; }

  CharacterControl* monster = nullptr;
};

// A stretch of frames with the character standing or walking.
struct Segment {
  bool moving;
  float seconds;
  float startZ;
  float endZ;
};

TEST_F(PingPongWalkActionTest, WithDefaultsWalksToTheFarEndPausesAndWalksBack) {
  Run();
  std::vector<Segment> segments;
  float z = Z();
  for (int frame = 0; frame < 60 * 12; ++frame) {
    Frames(1);
    const float now = Z();
    const bool moving = std::fabs(now - z) > 1e-4f;
    if (segments.empty() || segments.back().moving != moving) segments.push_back({moving, 0, z, z});
    segments.back().seconds += kFrame;
    segments.back().endZ = now;
    z = now;
  }
  ASSERT_GE(segments.size(), 6u);
  EXPECT_FALSE(segments[0].moving);
  // The runner takes a few ticks to start the action.
  EXPECT_GE(segments[0].seconds, 0.4f) << "the first walk waits 0.4 s";
  EXPECT_LT(segments[0].seconds, 0.52f);
  // Out to within 1.5 of the point 5 ahead, back to within 1.5 of the spawn
  // point, out again to the same far end; with a pause of 0.4 s at each end.
  EXPECT_TRUE(segments[1].moving);
  EXPECT_GT(segments[1].endZ, 3.5f);
  EXPECT_LT(segments[1].endZ, 6.5f);
  EXPECT_NEAR(segments[2].seconds, 0.4f, 0.06f);
  EXPECT_TRUE(segments[3].moving);
  EXPECT_LT(segments[3].endZ, 1.5f);
  EXPECT_GT(segments[3].endZ, -1.5f);
  EXPECT_NEAR(segments[4].seconds, 0.4f, 0.06f);
  EXPECT_NEAR(segments[5].endZ, segments[1].endZ, 0.2f) << "without IsRandom every outward walk goes to one point";
  EXPECT_NEAR(monster->transform()->position().x, 0, 1e-3f);
}

TEST_F(PingPongWalkActionTest, IsRandomWalksOutAlongTheDrawnHeading) {
  AIRandom::ScriptDraws({0.25f});  // 90 degrees: along +x
  Run(R"({"IsRandom": true})");
  Frames(60 * 3);
  EXPECT_GT(monster->transform()->position().x, 3.0f);
  EXPECT_NEAR(Z(), 0, 0.2f);
}

TEST_F(PingPongWalkActionTest, AWalkEndsWhenArrivedOrWhenNoLongerGettingCloser) {
  FSMAIControl* ai = Idle();
  PingPongWalkAction action;
  const engine::Quaternion facing = monster->transform()->rotation();
  // Already within Deviation: done at the first check, neither turned nor moved.
  const float quick = Walk(ai, action, {1, 0, 0});
  EXPECT_GE(quick, 0);
  EXPECT_LT(quick, 0.1f);
  EXPECT_EQ(monster->NowWalkType, EWalkType::WalkType_None);
  EXPECT_EQ(monster->transform()->rotation(), facing);
  EXPECT_EQ(monster->transform()->position(), engine::Vector3{});

  // Two units above the ground: the height keeps the squared distance above
  // Deviation's, so the walk ends by the no-progress test near below it.
  const float stuck = Walk(ai, action, {0, 2, 3});
  ASSERT_GE(stuck, 0) << "the walk never ended";
  EXPECT_EQ(monster->NowWalkType, EWalkType::WalkType_Forward);
  const engine::Vector3 at = monster->transform()->position();
  EXPECT_LT(std::fabs(at.z - 3), 3.0f);
  EXPECT_GT(at.z, 0.5f);
}

TEST_F(PingPongWalkActionTest, AStateChangeDropsTheWalkAndItsSubWalk) {
  FSMAIControl* ai = Runner(monster, Graph("Two", R"({"DefaultState": "A", "States": [
      {"Name": "A", "Actions": [{"type": "PingPongWalkAction", "fields": {"CheckPeriod": 0.1}}]}, {"Name": "B"}]})"));
  ASSERT_TRUE(ai->StartAI());
  Frames(45);  // walking out
  ASSERT_GT(Z(), 0);
  ai->ChangeState(ai->AIContainer->AIStates.at(1));
  // The action leaves the character as it was; whoever runs next steers it.
  monster->Move(engine::Vector3::zero());
  const float z = Z();
  Frames(90);
  EXPECT_NEAR(Z(), z, 1e-3f) << "no walk task is left to move the character";
}

}  // namespace
