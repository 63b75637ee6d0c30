/*
 * Runs the action against a small scene tree and checks what hangs on the character afterwards.
 * Two tests let a one-state graph drive it, the state-change test places the runner in its state
 * by hand, and the rest call StartAction on a runner without a graph. Templates arrive some frames
 * after the start, so the tests step frames before they look; a removal is checked straight after
 * the call. The fixture's battle, monster and template file serve as the common ground for all of
 * them.
 */
#include "battle/ai/AddObjectAction.h"

#include "battle/ai/testing/AIGraphFixture.h"
#include "battle/characters/DeadDestoryControl.h"
#include "battle/scene/BattleStageControl.h"
#include "engine/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace ai_testing;

class AddObjectActionTest : public AIGraphTest {
 protected:
  void SetUp() override {
    AIGraphTest::SetUp();
    battle = MakeBattle();
    // The stay-undetected star is read through NotFound on this object, so it has to exist before
    // an action runs.
    battle->StageMissionControl = std::make_shared<StageMissionControl>();
    monster = Monster("Wolf");
    // One child is enough to tell a full copy of the template from a bare object with the same
    // name.
    WriteContent("FX/Halo.prefab", R"({"name": "Halo", "children": [{"name": "Glow"}]})");
  }

  // The objects of the monster's tree with that name.
  std::vector<engine::GameObject*> Named(const std::string& name) const {
    std::vector<engine::GameObject*> found;
    Collect(monster->gameObject(), name, found);
    return found;
  }
  // Depth first, a parent before its children, so the results come in tree order. Inactive objects
  // count; one marked for destruction is left out, though its children are still visited.
  static void Collect(engine::GameObject* go, const std::string& name, std::vector<engine::GameObject*>& out) {
    if (go->name() == name && !go->IsDestroying()) out.push_back(go);
    for (int i = 0; i < go->transform()->childCount(); ++i) Collect(go->transform()->GetChild(i)->gameObject(), name, out);
  }

  // A runner of one state: the action, then a probe that steps once.
  FSMAIControl* Run(const std::string& fields) {
    // The probe comes second, so its start shows that the action before it has ended.
    auto graph = Graph("Add", R"({"DefaultState": "A", "States": [{"Name": "A", "Actions": [
        {"type": "AddObjectAction", "fields": )" + fields + R"(},
        {"type": "ProbeAction", "fields": {"Key": "after", "Ticks": 1}}]}]})");
    EXPECT_TRUE(graph);
    FSMAIControl* ai = Runner(monster, graph);
    EXPECT_TRUE(ai->StartAI());
    return ai;
  }

  BattleStageControl* battle = nullptr;
  CharacterControl* monster = nullptr;
};

TEST_F(AddObjectActionTest, RepeatedRunsKeepOneCopyOnTheBoneWatchingTheCharacter) {
  FSMAIControl* ai = Run(R"({"PrefabName": "FX\\Halo", "ObjectName": "Aura", "BoneName": "Body"})");
  // Three starts of the probe mean three finished runs, so a copy left over from an earlier run
  // would show as a second entry.
  ASSERT_TRUE(Until([] { return CountEvents("start:after") >= 3; }));
  // Whatever run is under way still hangs its copy after the runner is gone.
  engine::Destroy(ai);
  Frames(10);
  const auto copies = Named("Aura");
  ASSERT_EQ(copies.size(), 1u) << "each run takes the last copy off before hanging a new one";
  EXPECT_EQ(copies[0]->transform()->parent()->gameObject()->name(), "Body");
  EXPECT_EQ(copies[0]->transform()->childCount(), 1) << "the template's own parts come along";
  auto* watcher = copies[0]->GetComponent<DeadDestoryControl>();
  ASSERT_NE(watcher, nullptr);
  EXPECT_EQ(watcher->CharacterControl.get(), monster);
  EXPECT_TRUE(battle->StageMissionControl->NotFound) << "only a removal breaks the star";
}

TEST_F(AddObjectActionTest, AnUnknownBoneHangsTheCopyFromTheRoot) {
  Run(R"({"PrefabName": "FX/Halo", "BoneName": "Tail"})");
  ASSERT_TRUE(Until([] { return CountEvents("start:after") >= 1; }));
  const auto copies = Named("AddObject");
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(copies[0]->transform()->parent(), monster->transform());
}

TEST_F(AddObjectActionTest, AMissingOrRefusedTemplateIsLoggedAndTheRunnerStays) {
  // The first name has no file. The second and third point at the existing Halo, but through a
  // parent step and a leading slash, so finding the file is not enough to be accepted.
  for (const char* name : {"FX/None", "FX\\..\\FX\\Halo", "/FX/Halo", ""}) {
    SCOPED_TRACE(name);
    g_Events.clear();
    engine::testing::LogCapture log;
    AddObjectAction action;
    action.PrefabName = name;
    // Without a graph there is no state to enter, so the character and the current action are set
    // by hand.
    FSMAIControl* ai = Runner(monster, nullptr);
    ai->OperateCharacter = monster;
    ai->NowAction = &action;
    action.StartAction(*ai);
    Frames(30);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, std::string(name) + " 不存在"), 1);
    EXPECT_EQ(ai->NowAction, &action) << "the action does not end";
    EXPECT_TRUE(Named("AddObject").empty());
    // The runner still points at this pass's local action, so it is destroyed and given a frame
    // while that action is alive.
    engine::Destroy(ai);
    Frames(1);
  }
}

TEST_F(AddObjectActionTest, RemovalTakesOnlyTheLastActiveCopyAndClearsTheStarWhenAsked) {
  auto hang = [&](engine::GameObject* parent, bool active) {
    engine::GameObject* go = engine::GameObject::Create("Aura");
    go->transform()->SetParent(parent->transform(), false);
    go->SetActive(active);
    return go;
  };
  // Tree order is first, nested, hidden. Taking the first match would destroy first, and ignoring
  // the active flag would destroy hidden, so only the intended choice leaves both standing.
  engine::GameObject* first = hang(monster->gameObject(), true);
  engine::GameObject* nested = hang(first, true);
  engine::GameObject* hidden = hang(monster->gameObject(), false);

  FSMAIControl* ai = Runner(monster, nullptr);
  ai->OperateCharacter = monster;
  AddObjectAction remove;
  remove.IsRemove = true;
  remove.ObjectName = "Aura";
  remove.IsQuestRemove = false;
  remove.StartAction(*ai);
  EXPECT_TRUE(nested->IsDestroying()) << "the last active one in tree order";
  EXPECT_FALSE(first->IsDestroying());
  EXPECT_FALSE(hidden->IsDestroying());
  EXPECT_TRUE(battle->StageMissionControl->NotFound);

  // No object has this name, which separates clearing the star from destroying a copy.
  remove.ObjectName = "Nothing";
  remove.IsQuestRemove = true;
  remove.StartAction(*ai);
  EXPECT_FALSE(first->IsDestroying());
  EXPECT_FALSE(battle->StageMissionControl->NotFound) << "cleared even when nothing was there to remove";
}

// The template arrives after the runner has moved on: the copy still hangs
// on the character, and the action of the new state is left alone.
TEST_F(AddObjectActionTest, ALateTemplateAfterAStateChangeEndsNoAction) {
  auto graph = Graph("Late", R"({"DefaultState": "A", "States": [
      {"Name": "A", "Actions": [{"type": "AddObjectAction", "fields": {"PrefabName": "FX/Halo"}}]},
      {"Name": "B", "Actions": [{"type": "ProbeAction", "fields": {"Key": "b"}},
                                {"type": "ProbeAction", "fields": {"Key": "next"}}]}]})");
  ASSERT_TRUE(graph);
  FSMAIControl* ai = Runner(monster, graph);
  ai->OperateCharacter = monster;
  // Entering state A by hand starts the load and leaves this test in control of the next step, so
  // the change to B comes before a frame has passed.
  ai->NowState = graph->DefaultState;
  ai->NowAction = graph->DefaultState->Actions.front();
  ai->NowAction->StartAction(*ai);
  AIState* b = graph->AIStates.back();
  ASSERT_EQ(b->Name, "B");
  ai->ChangeState(b);

  ASSERT_TRUE(Until([this] { return !Named("AddObject").empty(); }));
  // The extra frames give a wrongly sent end time to move B from its first probe, which does not
  // finish by itself, to "next".
  Frames(5);
  EXPECT_EQ(CountEvents("start:b"), 1);
  EXPECT_EQ(CountEvents("start:next"), 0) << "a stale arrival called EndAction";
  EXPECT_EQ(ai->NowState, b);
}

TEST_F(AddObjectActionTest, ALateTemplateForAGoneCharacterIsDropped) {
  FSMAIControl* ai = Runner(monster, nullptr);
  ai->OperateCharacter = monster;
  AddObjectAction action;
  action.PrefabName = "FX/Halo";
  action.ObjectName = "Aura";
  action.StartAction(*ai);
  engine::Destroy(monster->gameObject());
  // The fixture's pointer would dangle once the object is gone, and Named reads through it.
  monster = nullptr;
  Frames(30);
  // The whole scene is searched, since a copy without its character could only turn up outside the
  // old tree.
  EXPECT_EQ(engine::GameObject::Find("Aura"), nullptr);
}

}  // namespace
