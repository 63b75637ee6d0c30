/*
 * Runs the jump action through an FSMAIControl and checks where the character lands, on which
 * tick, and what is logged when no place can be found. The fixture's Run builds a two-action
 * graph, steps frames and notes the ticks of the jump and of the hand-over to the probe, while
 * scripted random draws make the spread predictable. Tests that loop over cases call Fresh first,
 * so that each case has its own monster.
 */
#include "battle/ai/ChangePositionAction.h"

#include "battle/ai/testing/AIGraphFixture.h"
#include "battle/characters/CharacterControl.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/WaveControl.h"
#include "engine/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace ai_testing;

class ChangePositionActionTest : public AIGraphTest {
 protected:
  void SetUp() override {
    AIGraphTest::SetUp();
    battle = MakeBattle();
    monster = Monster("Wolf", {3, 0, 3});
    // No ground in these tests: nothing may pull the character down.
    monster->FallAcceleration = {};
  }

  // Runs the action, then a probe that never ends; the ticks until the
  // probe started, or -1; jumpTick is the tick the character moved and
  // endTick the one the action ended.
  int Run(const std::string& fields) {
    FSMAIControl* ai = Runner(monster, Graph("Jump", R"({"DefaultState": "A", "States": [{"Name": "A",
        "PollingTime": 100, "Actions": [{"type": "ChangePositionAction", "fields": )" +
                                                   fields + R"(}, {"type": "ProbeAction", "fields": {"Key": "after"}}]}]})"));
    EXPECT_TRUE(ai->StartAI());
    const engine::Vector3 from = monster->transform()->position();
    for (int tick = 1; tick <= 30; ++tick) {
      Frames(1);
      if (jumpTick < 0 && monster->transform()->position() != from) jumpTick = tick;
      // NowAction switches to the probe inside EndAction, before the probe itself starts, so this
      // catches the end of the jump and not the later start event.
      if (endTick < 0 && ai->NowAction == ai->AIContainer->DefaultState->Actions[1]) endTick = tick;
      if (CountEvents("start:after") == 1) return tick;
    }
    return -1;
  }

  // Another monster at (3, 0, 3) as the one acting, the events forgotten.
  void Fresh(const std::string& name) {
    Reset();
    monster->gameObject()->SetActive(false);
    monster = Monster(name, {3, 0, 3});
    monster->FallAcceleration = {};
    // Run writes these only while they are negative, so a leftover value would hide the next
    // case's ticks.
    jumpTick = endTick = -1;
  }

  engine::Vector3 At() const { return monster->transform()->position(); }

  BattleStageControl* battle = nullptr;
  CharacterControl* monster = nullptr;
  int jumpTick = -1;
  int endTick = -1;
};

void ExpectNear(engine::Vector3 actual, engine::Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

TEST_F(ChangePositionActionTest, AFixedPointIsInTheWaveObjectsSpaceAndTheActionEndsATickAfterTheJump) {
  engine::GameObject* waveObject = engine::GameObject::Create("Wave");
  waveObject->transform()->SetPosition({10, 0, 0});
  waveObject->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
  waveObject->transform()->SetLocalScale({2, 2, 2});
  monster->WaveControl = waveObject->AddComponent<WaveControl>();
  ASSERT_GT(Run(R"({"TargetPosition": [1, 0, 0]})"), 0);
  // The point (1, 0, 0) scales to (2, 0, 0), the 90 degree yaw turns that to (0, 0, -2), and the
  // wave's position makes it (10, 0, -2).
  ExpectNear(At(), {10, 0, -2});
  ASSERT_GT(jumpTick, 0);
  EXPECT_EQ(endTick, jumpTick + 1);
}

TEST_F(ChangePositionActionTest, TheZSpreadComesFromTheYHalfWidth) {
  auto* wave = engine::GameObject::Create("Wave")->AddComponent<WaveControl>();
  struct Case {
    // A draw of 0 picks the low end of a range and 1 the high end: half-width 2 gives -2 for 0, 0
    // for 0.5 and 2 for 1.
    float xDraw, zDraw;
    const char* randomDiff;
    engine::Vector3 place;
  };
  const Case cases[] = {
      {1, 1, R"([2, 0, 3])", {2, 0, 0}},
      {0, 1, R"([2, 0, 3])", {-2, 0, 0}},
      {0.5f, 0, R"([2, 4, 0])", {0, 0, -4}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.randomDiff);
    Fresh("Wolf" + std::to_string(++n));
    // The wave sits at the origin and no TargetPosition is given, so the landing place is the
    // spread itself.
    monster->WaveControl = wave;
    AIRandom::ScriptDraws({c.xDraw, c.zDraw});
    ASSERT_GT(Run(std::string(R"({"RandomDiff": )") + c.randomDiff + "}"), 0);
    ExpectNear(At(), c.place);
  }
}

TEST_F(ChangePositionActionTest, NearThePlayerLandsOneAndAHalfToTwoInFront) {
  CharacterControl* player = SetUpCombatant("Main", "39003");
  player->transform()->SetPosition({5, 0, 5});
  player->FallAcceleration = {};
  player->FaceToImmediately({1, 0, 0});
  battle->MainPlayerControl = player;
  // Draws for x, z and the distance. Without RandomDiff the first two add nothing, and 0 picks
  // kNearMin, so x is 5 + 1.5.
  AIRandom::ScriptDraws({0.5f, 0.5f, 0});
  ASSERT_GT(Run(R"({"Type": "NearPlayer"})"), 0);
  ExpectNear(At(), {6.5f, 0, 5});
}

TEST_F(ChangePositionActionTest, WithoutAWaveOrAMainPlayerTheRunnerLogsAndGoesOn) {
  struct Case {
    const char* fields;
    const char* log;
  };
  const Case cases[] = {
      {"{}", "[FSMAIControl] ChangePositionAction: the character belongs to no wave"},
      {R"({"Type": "NearPlayer"})", "[FSMAIControl] ChangePositionAction: there is no main player"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    Fresh("Wolf" + std::to_string(++n));
    // Made anew for each case, so the count covers that case's run alone.
    engine::testing::LogCapture log;
    const int ticks = Run(c.fields);
    EXPECT_GT(ticks, 0) << "the next action ran";
    EXPECT_EQ(log.Count(c.log), 1);
    ExpectNear(At(), {3, 0, 3});
  }
}

}  // namespace
