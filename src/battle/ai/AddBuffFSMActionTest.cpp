/*
 * Runs the buff action in a small one-state graph and checks the target's statuses and the moment
 * the action ends. The fixture makes a caster and a target of the player camp; Run builds the
 * graph from the given fields and starts a runner on the caster. A probe action placed second logs
 * an event when it starts, which is how the tests see that the first has ended.
 */
#include "battle/ai/AddBuffFSMAction.h"

#include "battle/ai/testing/AIGraphFixture.h"
#include "battle/model/SkillStaticData.h"
#include "battle/scene/BattleStageControl.h"
#include "engine/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace ai_testing;

// A skill component whose cast lasts until the test ends it.
class HeldCast : public CharacterSkillControl {
 protected:
  void Update() override {}
};

class AddBuffFSMActionTest : public AIGraphTest {
 protected:
  void SetUp() override {
    AIGraphTest::SetUp();
    battle = MakeBattle();
    self = Monster("Shaman");
    target = Monster("Hero", {2, 0, 0}, CampEnum::PLAYER_CAMP);
  }

  // The action, then a probe that never ends: "start:after" says the
  // action has ended.
  FSMAIControl* Run(const std::string& fields) {
    auto graph = Graph("Buff", R"({"DefaultState": "A", "States": [{"Name": "A", "Actions": [
        {"type": "AddBuffFSMAction", "fields": )" + fields + R"(},
        {"type": "ProbeAction", "fields": {"Key": "after"}}]}]})");
    EXPECT_TRUE(graph);
    // With it on, reading the target could find a new one, and the case without a target would not
    // hold.
    graph->AutoTarget = false;
    FSMAIControl* ai = Runner(self, graph);
    ai->set_Target(target);
    EXPECT_TRUE(ai->StartAI());
    return ai;
  }
  // Counts exactly one event, so a test that calls Run again has to clear g_Events first.
  static bool Ended() { return CountEvents("start:after") == 1; }

  BattleStageControl* battle = nullptr;
  CharacterControl* self = nullptr;
  CharacterControl* target = nullptr;
};

TEST_F(AddBuffFSMActionTest, GivesTheTargetTheStatusThenEndsATickLater) {
  Run(R"({"StatusID": "ST_START"})");
  ASSERT_TRUE(Until([this] { return target->CharacterStatusControl->ContainStatusID("ST_START"); }, 10));
  // Holds only if Until stops at the first tick that shows the status, before the action's last
  // wait is over.
  EXPECT_FALSE(Ended()) << "the end waits one tick after the act";
  EXPECT_TRUE(Until(Ended, 5));
  EXPECT_FALSE(self->CharacterStatusControl->ContainStatusID("ST_START"));
}

TEST_F(AddBuffFSMActionTest, RemovalTakesTheStatusOffAndIsHarmlessWithoutIt) {
  // The first run has nothing to remove and must still end.
  Run(R"({"StatusID": "ST_START", "IsRemove": true})");
  ASSERT_TRUE(Until(Ended, 10));
  EXPECT_FALSE(target->CharacterStatusControl->ContainStatusID("ST_START"));

  // Without this the probe's event from the first run would make Ended true at once.
  g_Events.clear();
  ASSERT_TRUE(target->CharacterStatusControl->AddStatusNoNetSync(
      std::make_shared<StatusData>(engine::Ref<engine::Component>(self), "ST_START", std::string())));
  Run(R"({"StatusID": "ST_START", "IsRemove": true})");
  ASSERT_TRUE(Until(Ended, 10));
  EXPECT_FALSE(target->CharacterStatusControl->ContainStatusID("ST_START"));
}

TEST_F(AddBuffFSMActionTest, AnUnknownRowIsLoggedAndEnds) {
  engine::testing::LogCapture log;
  Run(R"({"StatusID": "ST_NONE"})");
  ASSERT_TRUE(Until(Ended, 10));
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Buff not found! ID: ST_NONE"), 1);
}

TEST_F(AddBuffFSMActionTest, WaitsWhileTheTargetCastsWhenAsked) {
  engine::Destroy(target->gameObject());
  target = MakeCombatant<HeldCast>("Caster");
  target->Init(Data("39003"), CampEnum::PLAYER_CAMP, true);
  Frames(1);  // the component's start clears any cast
  // Set after the frame above, or the start would clear it and the action would have nothing to
  // wait for.
  target->CharacterSkillControl->NowSkillStaticData = SkillStaticData::GetStaticData("S_HIT");
  Run(R"({"StatusID": "ST_START", "IsCheckSkillUsing": true})");
  Frames(10);
  ASSERT_NE(target->CharacterSkillControl->NowSkillStaticData, nullptr) << "the cast is still on";
  EXPECT_FALSE(Ended());
  EXPECT_FALSE(target->CharacterStatusControl->ContainStatusID("ST_START"));
  target->CharacterSkillControl->NowSkillStaticData = nullptr;
  ASSERT_TRUE(Until(Ended, 10));
  EXPECT_TRUE(target->CharacterStatusControl->ContainStatusID("ST_START"));
}

TEST_F(AddBuffFSMActionTest, EndsWithoutActingWhenThereIsNobodyToGiveItOrTheCasterIsDead) {
  struct Case {
    const char* name;
    bool noTarget;
    bool selfDead;
  };
  // The dead caster comes last because its HP is not restored. The target is back for that case,
  // since Run sets it again.
  for (const Case c : {Case{"no target", true, false}, Case{"dead caster", false, true}}) {
    SCOPED_TRACE(c.name);
    g_Events.clear();
    FSMAIControl* ai = Run(R"({"StatusID": "ST_START"})");
    // Both changes come after StartAI and before the next frame, so the test counts on the action
    // not giving the status inside StartAI itself.
    if (c.noTarget) ai->set_Target(nullptr);
    if (c.selfDead) self->CharacterData->DirectSetHP(0);
    ASSERT_TRUE(Until(Ended, 10));
    EXPECT_FALSE(target->CharacterStatusControl->ContainStatusID("ST_START"));
    // Removes this case's runner, so it cannot add events to the next one.
    engine::Destroy(ai);
    Frames(1);
  }
}

}  // namespace
