/*
 * Checks which skill the action picks, when it gives up, which way it casts and how long it holds
 * the runner. A run builds a graph whose state holds the attack and then a probe, so the probe's
 * start marks the end of the attack. The target is set after the run has begun and before frames
 * are stepped. Timed tests first wait until a cast is visible on the skill control, then count the
 * time to the end, so turning and retries stay out of the figure.
 */
#include "battle/ai/AttackFSMAction.h"

#include "battle/ai/FSMConditions.h"
#include "battle/ai/testing/AIGraphFixture.h"
#include "battle/characters/CharacterSkillControl.h"
#include "battle/model/SkillStaticData.h"
#include "engine/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using namespace ai_testing;

class AttackActionTest : public AIGraphTest {
 protected:
  void SetUp() override {
    AIGraphTest::SetUp();
    battle = MakeBattle();
    monster = Monster("Golem", {0, 0, 0});
    hero = Monster("Hero", {0, 0, 5}, CampEnum::PLAYER_CAMP);
  }
  void TearDown() override {
    // The switch is static and would otherwise stay installed for the tests that follow.
    AttackFSMAction::ShowAIAttack = nullptr;
    AIGraphTest::TearDown();
  }

  // A runner whose state casts with the given fields and then starts the
  // probe "next", which never ends.
  FSMAIControl* Run(const std::string& fields, bool autoTarget = false) {
    // A file per run: graphs are cached by path.
    auto graph = Graph("Attack" + std::to_string(++runs), std::string(R"({"DefaultState": "A", "AutoTarget": )") +
                                     (autoTarget ? "true" : "false") + R"(, "States": [{"Name": "A", "Actions": [
        {"type": "AttackFSMAction", "fields": {)" + fields + R"(}},
        {"type": "ProbeAction", "fields": {"Key": "next"}}]}]})");
    EXPECT_TRUE(graph);
    // One runner serves all runs of a test, so what it holds, such as the target, carries over
    // unless the test sets it again.
    if (!ai) ai = Runner(monster, graph);
    ai->AIContainer = graph;
    EXPECT_TRUE(ai->StartAI());
    return ai;
  }
  // Null while no skill is running, which is how the tests tell a refused or skipped cast from a
  // started one.
  const SkillStaticData* Casting() const { return monster->CharacterSkillControl->NowSkillStaticData; }
  // Steps until the cast has started; false after two seconds.
  bool UntilCast() {
    return Until([&] { return Casting() != nullptr; }, 120);
  }

  BattleStageControl* battle = nullptr;
  CharacterControl* monster = nullptr;
  CharacterControl* hero = nullptr;
  FSMAIControl* ai = nullptr;
  int runs = 0;
};

TEST_F(AttackActionTest, GetSkillTakesTheListsInOrderThenTheIndexAsAnId) {
  // The two lists differ in length and share no id, so each expected result shows which list it
  // came from.
  monster->CharacterData->NormalSkillList() = {"S_MOVE", "S_HIGH"};
  monster->CharacterData->SkillHotKeyList() = {"S_HIT", "S_CAST", "S_QUICK", "S_DELAY"};
  ai = Runner(monster, nullptr);
  ai->OperateCharacter = monster;
  struct Case {
    bool normal;
    int index;
    const char* id;  // nullptr: none
  };
  // Index 3 is past the two normal skills and lands on the fourth hot key, S_DELAY. Index 9 is
  // past both lists and -1 skips them, and neither number is the id of a row.
  const Case cases[] = {
      {true, 1, "S_HIGH"},   {true, 3, "S_DELAY"}, {false, 0, "S_HIT"},
      {false, 3, "S_DELAY"}, {false, 9, nullptr},  {true, -1, nullptr},
  };
  for (const Case& c : cases) {
    const SkillStaticData* skill = AttackFSMAction::GetSkill(*ai, c.index, c.normal);
    EXPECT_EQ(skill ? skill->ID : std::string("none"), c.id ? c.id : "none") << c.normal << " " << c.index;
  }
  monster->CharacterData->SkillHotKeyList() = {"NOT_A_SKILL"};
  EXPECT_EQ(AttackFSMAction::GetSkill(*ai, 0, false), nullptr) << "an unknown id falls back to the row \"0\"";

  // The cooldown condition asks about the very skill the attack would cast.
  monster->CharacterData->SkillHotKeyList() = {"S_CAST", "S_HIT"};
  CheckSkillCoolDownCondition ready;
  // Index 1 is now S_HIT, so a cooldown on that skill alone has to flip the answer.
  ready.SkillIndex = 1;
  EXPECT_TRUE(ready.Check(*ai));
  monster->CharacterSkillControl->SetSkillCDTime(CooldownTimeType::Skill, "S_HIT");
  EXPECT_FALSE(ready.Check(*ai));
  ready.SkillIndex = 9;
  EXPECT_FALSE(ready.Check(*ai)) << "no skill, no answer";
}

TEST_F(AttackActionTest, WithoutALiveTargetOrASkillItEndsWithoutCasting) {
  engine::testing::LogCapture log;
  AttackFSMAction::ShowAIAttack = [] { return true; };
  monster->CharacterData->SkillHotKeyList() = {"S_HIT"};
  Run(R"("NeedTarget": true)");
  ai->set_Target(hero);
  // The target is set but has no HP left, so it is the dead case and not the missing one that is
  // tested.
  hero->CharacterData->DirectSetHP(0);
  Frames(10);
  EXPECT_TRUE(Ended());
  EXPECT_EQ(Casting(), nullptr);
  EXPECT_FALSE(log.Contains("========== AI Attack ==========")) << "the target test comes first";

  // Events of the first run would otherwise make the second look finished before it has done
  // anything.
  g_Events.clear();
  // NeedTarget is off here, so the run passes the target check and reaches the failed lookup, with
  // the trace lines around it.
  Run(R"("SkillIndex": 9)");
  Frames(10);
  EXPECT_TRUE(Ended());
  EXPECT_EQ(Casting(), nullptr);
  EXPECT_TRUE(log.Contains("========== AI Attack =========="));
  EXPECT_TRUE(log.Contains("技能找不到!!"));
  EXPECT_TRUE(log.Contains("Skill Index: 9"));
  EXPECT_TRUE(log.Contains("========== End =========="));
}

TEST_F(AttackActionTest, TurnsByTheAttackRotationAndCastsThatWay) {
  monster->CharacterData->SkillHotKeyList() = {"S_HIT"};
  // The hero stands at (0, 0, 5), so the direction is (0, 0, 1) and a turn of 90 degrees clockwise
  // makes it (1, 0, 0).
  Run(R"("AttackRotation": 90)");
  ai->set_Target(hero);
  ASSERT_TRUE(UntilCast());
  Frames(5);
  const engine::Vector3 facing = monster->transform()->forward();
  EXPECT_NEAR(facing.x, 1, 0.05) << "the target is straight ahead, the cast goes to the right";
  EXPECT_NEAR(facing.z, 0, 0.05);
}

TEST_F(AttackActionTest, ARefusedCastIsRetriedUntilTheFrameTimeBudgetIsSpent) {
  // S_NOANIM has nothing to play: the skill runner always refuses it.
  monster->CharacterData->SkillHotKeyList() = {"S_NOANIM"};
  // Facing is off so that no turn adds to the time, and what is measured is the retry loop.
  Run(R"("TimeOut": 0.1, "IsFaceToTarget": false)");
  ai->set_Target(hero);
  // Each 0.1 s retry adds one frame: 0.1 s of frames is about seven retries.
  const float seconds = SecondsUntilEnd(3);
  EXPECT_EQ(Casting(), nullptr);
  // Counting the waits themselves would end this after one or two tries, at about 0.2 s.
  EXPECT_GT(seconds, 0.6f) << "the budget counts frames, not the time waited";
  EXPECT_LT(seconds, 1.0f);

  // Without a target the first refusal ends it.
  g_Events.clear();
  Run(R"("IsFaceToTarget": false)");
  // The runner still holds the hero from the first run. With no target, the default TimeOut of 10
  // is not reached: the first 0.1 s wait is followed by the end.
  ai->set_Target(nullptr);
  const float alone = SecondsUntilEnd(3);
  EXPECT_GT(alone, 0);
  EXPECT_LT(alone, 0.35f);
}

TEST_F(AttackActionTest, ForceUsingTimeIsAShareOfTheFireClipOrSecondsWithoutOne) {
  struct Case {
    const char* skill;
    const char* force;
    float seconds;
  };
  // S_HIT fires a 1 s clip; S_DELAY names no fire clip.
  const Case cases[] = {{"S_HIT", "2", 2.0f}, {"S_HIT", "0.5", 0.5f}, {"S_DELAY", "0.7", 0.7f}};
  for (const Case& c : cases) {
    g_Events.clear();
    // The action ends by its own clock and leaves the skill running, so the control is set up anew
    // before the next case looks for a cast.
    monster->CharacterSkillControl->Init();
    monster->CharacterData->SkillHotKeyList() = {c.skill};
    Run(std::string(R"("IsFaceToTarget": false, "ForceUsingTime": )") + c.force);
    ai->set_Target(hero);
    ASSERT_TRUE(UntilCast()) << c.skill;
    const float seconds = SecondsUntilEnd(5);
    EXPECT_NEAR(seconds, c.seconds, 0.06f) << c.skill << " " << c.force;
  }
}

TEST_F(AttackActionTest, WithoutForceItWaitsUsingThenCastTimeAndThenTheEndOfTheSkill) {
  // S_CAST: USING_TIME 0.8, CAST_TIME 1.
  monster->CharacterData->SkillHotKeyList() = {"S_CAST"};
  // ForceUsingTime stays at its default of -1, which selects the wait for the skill itself.
  Run(R"("IsFaceToTarget": false)");
  ai->set_Target(hero);
  ASSERT_TRUE(UntilCast());
  const float seconds = SecondsUntilEnd(5);
  // The two waits add up to 0.8 + 1 = 1.8 s. The small allowance covers the frame in which the
  // cast was noticed.
  EXPECT_GE(seconds, 1.8f - 0.02f);
  EXPECT_GT(seconds, 0);

}

}  // namespace
