/*
 * Checks the search, the approach, the cast and the time budget of the action on a runner without
 * a graph. Objects are registered by name in the battle's map, the action is set as the runner's
 * current one and started by hand, and frames are stepped until the runner no longer points at it.
 * Times are therefore measured in whole frames, and the upper bounds leave room for the frames
 * spent on searching and turning.
 */
#include "battle/ai/AttackBreakObjectAction.h"

#include "battle/ai/testing/AIGraphFixture.h"
#include "battle/model/SkillStaticData.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/BreakObjectControl.h"
#include "battle/scene/LevelDesignControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using namespace ai_testing;

class AttackBreakObjectActionTest : public AIGraphTest {
 protected:
  void SetUp() override {
    AIGraphTest::SetUp();
    // Row 1001 is added to the shared skills because the tests name their skill by number, and the
    // action looks that number up as an id.
    LoadTable<SkillStaticData>(std::string(combatant_testing::kSkillTable) +
                               "1001,1,,,GolemKing_Attack01,,,0.5,,,,,,\n");
    battle = MakeBattle();
    battle->LevelDesignControl = engine::GameObject::Create("Level")->AddComponent<LevelDesignControl>();
    self = Monster("Ogre");
    ai = Runner(self, nullptr);
    ai->OperateCharacter = self;
  }

  BreakObjectControl* Breakable(const std::string& name, int blood, engine::Vector3 position = {}) {
    auto* object = engine::GameObject::Create(name)->AddComponent<BreakObjectControl>();
    object->Blood = blood;
    object->transform()->SetPosition(position);
    // The action searches this map and not the scene, so an object missing from it would never be
    // found.
    battle->BreakObjectMap()[name] = object;
    return object;
  }

  // Starts the action; the seconds until it ended, or -1.
  float RunToEnd(AttackBreakObjectAction& action, float limit = 3) {
    // A step left over from the last run would start the action again.
    ai->CoroutineManager->StopAllCoroutine();
    ai->NowAction = &action;
    action.StartAction(*ai);
    for (int frame = 1; frame * kFrame <= limit; ++frame) {
      Frames(1);
      // The end is seen by the runner dropping the action, since there is no next state to watch.
      if (ai->NowAction != &action) return frame * kFrame;
    }
    return -1;
  }

  BattleStageControl* battle = nullptr;
  CharacterControl* self = nullptr;
  FSMAIControl* ai = nullptr;
};

TEST_F(AttackBreakObjectActionTest, OnlyAStandingObjectOfTheNameIsFound) {
  Breakable("Gate_01", 0);
  BreakObjectControl* second = Breakable("Gate_02", 3);
  struct Case {
    const char* name;
    bool fuzzy;
    BreakObjectControl* expected;
  };
  // Gate_01 has no Blood left: the fuzzy search for "Gate" passes over it to Gate_02, and its
  // exact name yields nothing. "Gate" without the fuzzy flag matches no full name.
  for (const Case& c : {Case{"Gate", true, second}, Case{"Gate_01", false, nullptr}, Case{"Gate_02", false, second},
                        Case{"Gate", false, nullptr}, Case{"Wall", true, nullptr}}) {
    SCOPED_TRACE(c.name);
    AttackBreakObjectAction action;
    action.FindMatchName = c.name;
    action.FindFuzzyMatch = c.fuzzy;
    EXPECT_EQ(action.GetBreakObj(), c.expected);
  }
}

TEST_F(AttackBreakObjectActionTest, CloseEnoughItCastsTheSkillOfTheIdAtOnce) {
  // At distance 3 the object is inside the default TrackDistance of 5, so the walk ends before its
  // first step.
  Breakable("Crate", 2, {0, 0, 3});
  AttackBreakObjectAction action;
  action.FindMatchName = "Crate";
  action.IsCharacterSkillList = false;
  action.SkillIndex = 1001;
  ai->NowAction = &action;
  action.StartAction(*ai);
  ASSERT_TRUE(Until([this] { return self->CharacterSkillControl->NowSkillStaticData != nullptr; }, 10));
  EXPECT_EQ(self->CharacterSkillControl->NowSkillStaticData->ID, "1001");
  engine::Vector3 moved = self->transform()->position();
  // Height is left out, so settling on the ground does not count as an approach.
  moved.y = 0;
  EXPECT_LT(moved.sqrMagnitude(), 0.01f) << "no approach";
  EXPECT_TRUE(Until([&] { return ai->NowAction != &action; }, 240));
}

TEST_F(AttackBreakObjectActionTest, NothingToFindEndsWhenTheBudgetIsSpent) {
  // The object is registered but has no Blood, so the search runs through its budget, both later
  // stages are skipped and the action ends.
  Breakable("Crate", 0, {0, 0, 3});
  AttackBreakObjectAction action;
  action.FindMatchName = "Crate";
  action.Timeout = 1;
  const float seconds = RunToEnd(action);
  EXPECT_GE(seconds, 1.0f);
  EXPECT_LT(seconds, 1.1f);
}

TEST_F(AttackBreakObjectActionTest, ACastRefusedThreeTimesSpendsPointNineSeconds) {
  Breakable("Crate", 2, {0, 0, 3});
  // Makes the skill control turn down the cast, so the retry loop alone decides how long the
  // action takes.
  self->CharacterStatusControl->CanUseSkill = false;
  AttackBreakObjectAction action;
  action.FindMatchName = "Crate";
  action.IsCharacterSkillList = false;
  action.SkillIndex = 1001;
  // Refusals bring the time to 0.3, 0.6 and 0.9; the last is over 0.85, so the action ends there.
  action.Timeout = 0.85f;
  float seconds = RunToEnd(action);
  EXPECT_GE(seconds, 0.9f);
  EXPECT_LT(seconds, 1.1f);

  // Now 0.9 is still within the budget, so a fourth try is made and the end comes at 1.2.
  action.Timeout = 0.95f;
  seconds = RunToEnd(action);
  EXPECT_GE(seconds, 1.2f) << "a fourth try fits the budget";
}

// Stuck in place, the chaser steps aside by its drawn offset on
// each step that made no headway; a boss keeps to the straight line.
TEST_F(AttackBreakObjectActionTest, AStuckChaserSidestepsUnlessItIsABoss) {
  // Held at z 10, the chaser stays 30 away, far outside TrackDistance, so it keeps walking for the
  // whole run.
  Breakable("Totem", 2, {0, 0, 40});
  for (const bool boss : {false, true}) {
    SCOPED_TRACE(boss ? "boss" : "monster");
    // The walk compares its first position with the origin, so starting 10 away makes the first
    // step count as headway; the sidestep shows from the second step on.
    self->transform()->SetPosition({0, 0, 10});
    self->IsBoss = boss;
    // A draw of 0 picks index 0 of 5, an offset of -2. The walk draws once, so each pass scripts
    // its own value.
    AIRandom::ScriptDraws({0.0f});
    AttackBreakObjectAction action;
    action.FindMatchName = "Totem";
    ai->CoroutineManager->StopAllCoroutine();
    ai->NowAction = &action;
    action.StartAction(*ai);
    float widest = 0;
    for (int frame = 0; frame < 60; ++frame) {
      // Held in place: no headway whatever it tries.
      self->transform()->SetPosition({0, 0, 10});
      Frames(1);
      // The largest sideways part over the run is kept, because steps differ and a single sample
      // could miss it.
      widest = std::max(widest, std::fabs(self->m_MoveDirection.x));
    }
    if (boss)
      EXPECT_EQ(widest, 0.0f);
    else
      EXPECT_GT(widest, 0.5f) << "an offset of -2 against a unit step";
    // The coroutines use the action local to this pass, so they have to stop before it goes out of
    // scope.
    ai->CoroutineManager->StopAllCoroutine();
    self->Move(engine::Vector3::zero());
  }
}

}  // namespace
