/*
 * Drives triggers, doors, waves, transfer points and the guide arrow together in a small battle,
 * mostly by putting characters inside volumes and letting frames pass. The fixture builds the
 * level and resets the static service hooks, which tests fill with lambdas to stand in for
 * dialogue and helper movement. Trigger tests come first, then the wave gate and the end of a
 * wave, then transfer points with and without a screen fade, and last an animator state that
 * watches for a monster's death. Waits are chosen to land just before or after a step of the
 * running task, so they depend on the delays in the tested classes.
 */
#include "battle/scene/TriggerEventControl.h"

#include "battle/characters/testing/CombatantFixture.h"
#include "battle/scene/ArrowDirection.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/DoorControl.h"
#include "battle/scene/GameCameraControl.h"
#include "battle/scene/LevelDesignControl.h"
#include "battle/scene/TransferPointControl.h"
#include "battle/scene/WaitMonsterDead.h"
#include "battle/scene/WaveControl.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Time.h"
#include "engine/testing/VectorExpect.h"
#include "foundation/ui/BlockUI.h"
#include "foundation/ui/FloatingUpMessage.h"
#include "foundation/ui/UIFramework.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace combatant_testing;

// A running battle with a camera, a level design and the main player (with
// its guide arrow) standing at the origin. Volumes are placed away from it;
// a character walks in by being put at the volume's place.
class LevelObjectTest : public CombatantTest {
 protected:
  // The hooks are static and shared by all tests in the process, so they are emptied before
  // anything here can call them.
  void SetUp() override {
    CombatantTest::SetUp();
    WaveControl::Services = {};
    LevelDesignControl::Services = {};
    TransferPointControl::Services = {};
    battle = MakeBattle();
    battle->IsGameStart = true;
    battle->GameCameraControl = engine::GameObject::Create("Camera")->AddComponent<GameCameraControl>();
    level = engine::GameObject::Create("LD")->AddComponent<LevelDesignControl>();
    battle->LevelDesignControl = level;
    main = SetUpCombatant("MainPlayer", "39003");
    battle->MainPlayerControl = main;
    // The arrow is a child of the main player and is also stored on it; tests read its
    // TargetObject to see where the guide points.
    engine::GameObject* arrow = engine::GameObject::Create("Arrow");
    arrow->transform()->SetParent(main->transform(), false);
    main->ArrowDirection = arrow->AddComponent<ArrowDirection>();
  }
  // Tests install hooks that capture their own locals by reference. Those locals are gone once the
  // test body ends, so the hooks are dropped before the base class tears the scene down.
  void TearDown() override {
    WaveControl::Services = {};
    LevelDesignControl::Services = {};
    TransferPointControl::Services = {};
    CombatantTest::TearDown();
  }

  // A trigger volume registered with the level, its collider a 2 m box.
  TriggerEventControl* Trigger(const std::string& name, engine::Vector3 at) {
    // The name is also the key in the level's map, so two triggers in one test need different
    // names or the later one takes over the entry.
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(level->transform(), false);
    go->transform()->SetPosition(at);
    go->AddComponent<engine::BoxCollider>()->isTrigger = true;
    go->GetComponent<engine::BoxCollider>()->size = {2, 4, 2};
    auto* trigger = go->AddComponent<TriggerEventControl>();
    level->TriggerEventControlMap[name] = trigger;
    return trigger;
  }
  // Same volume as a trigger's, but kept in the level's list, so its name need not be unique.
  TransferPointControl* Point(const std::string& name, engine::Vector3 at) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(level->transform(), false);
    go->transform()->SetPosition(at);
    go->AddComponent<engine::BoxCollider>()->isTrigger = true;
    go->GetComponent<engine::BoxCollider>()->size = {2, 4, 2};
    auto* point = go->AddComponent<TransferPointControl>();
    level->TransferPointControls.emplace_back(point);
    return point;
  }
  // The level is linked by hand and the wave is given no monsters; a started wave therefore has
  // nothing to wait for but its own delays.
  WaveControl* Wave(const std::string& name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(level->transform(), false);
    auto* wave = go->AddComponent<WaveControl>();
    wave->LevelDesign = level;
    return wave;
  }
  // Walks into the volume and back out of every volume: a few frames each
  // way, so that a physics step (0.02 s) falls in between.
  void Touch(CharacterControl* who, const engine::Component* volume) {
    who->transform()->SetPosition(volume->transform()->position());
    Frames(3);
    // The volumes in these tests stand at positive x and z, so this spot is outside them all.
    // Leaving matters too: only a fresh entry raises the enter callback again.
    who->transform()->SetPosition({-50, 0, -50});
    Frames(3);
  }
  // Rounds up and adds a frame, so at least s seconds have passed and a wait of exactly s is over.
  void Seconds(float s) { Frames(static_cast<int>(std::ceil(s / kFrame)) + 1); }
  static int Toasts() { return static_cast<int>(engine::GameObject::FindObjectsOfType<FloatingUpMessage>(true).size()); }

  BattleStageControl* battle = nullptr;
  LevelDesignControl* level = nullptr;
  CharacterControl* main = nullptr;
};

TEST_F(LevelObjectTest, TheSideAndTheMainPlayerSwitchDecideWhoFiresATrigger) {
  CharacterControl* helper = SetUpCombatant("Helper", "39003", CampEnum::PLAYER_CAMP);
  CharacterControl* monster = SetUpCombatant("Slime", "M_SLIME", CampEnum::ENEMY_CAMP);
  // Parked away from the volumes, so that only the character named in a case touches its trigger.
  helper->transform()->SetPosition({-50, 0, -50});
  monster->transform()->SetPosition({-50, 0, -50});
  struct Case {
    const char* what;
    CampEnum camp;
    bool mainCanUse;
    CharacterControl* who;
    bool fires;
  };
  const Case cases[] = {
      {"player side: the main player", CampEnum::PLAYER_CAMP, true, main, true},
      {"player side without the main player: the main player", CampEnum::PLAYER_CAMP, false, main, false},
      {"player side without the main player: a helper", CampEnum::PLAYER_CAMP, false, helper, true},
      {"player side: a monster", CampEnum::PLAYER_CAMP, true, monster, false},
      {"enemy side: a monster", CampEnum::ENEMY_CAMP, true, monster, true},
      {"enemy side: the main player", CampEnum::ENEMY_CAMP, true, main, false},
      {"any side: a monster", CampEnum::NONE, true, monster, true},
  };
  // Steps of 10 keep the 2 m boxes apart and give distinct names: T10, T20 and so on.
  float x = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TriggerEventControl* trigger = Trigger(std::string("T") + std::to_string(static_cast<int>(x)), {x, 0, 10});
    x += 10;
    trigger->TriggerCamp = c.camp;
    trigger->IsMainPlayerCanUse = c.mainCanUse;
    // A fired trigger stays in this wait while Touch runs its six frames, so TriggerStart can
    // still be read afterwards and no effect has run yet.
    trigger->WaitStartSeconds = 5;
    Touch(c.who, trigger);
    EXPECT_EQ(trigger->TriggerStart, c.fires);
  }
}

TEST_F(LevelObjectTest, AFiredTriggerRunsItsEffectsInOrderOnceAndSwitchesItselfOff) {
  // The message is built from this prefab, which must be in the test's content for a toast to be
  // counted.
  WriteContent("UI/FloatingUp/FloatingUpMessage.prefab", ShippedText("UI/FloatingUp/FloatingUpMessage.prefab"));
  std::vector<std::string> shows;
  std::function<void()> endShow;
  WaveControl::Services.HasShow = [](const std::string& id) { return id == "Talk"; };
  // The end callback is kept rather than called, which lets the test decide how long the dialogue
  // lasts.
  WaveControl::Services.BeginShow = [&](const std::string& id, std::function<void()> ended) {
    shows.push_back(id);
    endShow = std::move(ended);
  };

  TriggerEventControl* trigger = Trigger("T", {10, 0, 10});
  trigger->WaitStartSeconds = 1;
  trigger->MessageID = "Msg_Go";
  trigger->BeginShowID = "Talk";
  auto* door = engine::GameObject::Create("Door")->AddComponent<DoorControl>();
  // A running wave closes the door's own gate, so the door can open only because IgnoreLimit, true
  // by default, is passed to it.
  door->TriggerWaveList = {Wave("Running")};
  door->TriggerWaveList[0]->WaveEnable = true;
  TriggerEventControl* other = Trigger("Other", {30, 0, 30});
  // The flag gives the arrow something to aim at once this trigger comes on. It starts switched
  // off because the effect is a toggle, which would otherwise turn it off.
  other->DirectionFlag = engine::GameObject::Create("Flag");
  other->gameObject()->SetActive(false);
  WaveControl* wave = Wave("Next");
  engine::GameObject* lamp = engine::GameObject::Create("Lamp");
  auto* scenery = engine::GameObject::Create("Scenery")->AddComponent<engine::Animator>();
  // The empty entries, one before and one after a real one, show that a list is walked past its
  // gaps.
  trigger->DoorList = {nullptr, door};
  trigger->TriggerList = {other, nullptr};
  trigger->StartWaveList = {wave};
  trigger->ObjectList = {lamp};
  trigger->AnimatorList = {scenery};

  Touch(main, trigger);
  ASSERT_TRUE(trigger->TriggerStart);
  // Still within the 1 s delay, even with the frames already spent in Touch; the next 0.4 s goes
  // past it.
  Seconds(0.8f);
  EXPECT_EQ(Toasts(), 0) << "the delay comes first";
  Seconds(0.4f);
  EXPECT_EQ(Toasts(), 1);
  EXPECT_EQ(shows, std::vector<std::string>{"Talk"});
  Touch(main, trigger);
  EXPECT_EQ(shows.size(), 1u) << "a running trigger ignores contacts";
  // Spans several of the one-second dialogue checks, so the task has looked more than once and
  // kept waiting.
  Seconds(3);
  EXPECT_FALSE(door->IsOpen) << "the effects wait for the dialogue";
  EXPECT_TRUE(lamp->activeSelf());

  // The callback only sets a flag, which the task notices at its next check. That is at most about
  // a second away, hence the 1.05 s.
  endShow();
  Seconds(1.05f);
  EXPECT_TRUE(door->IsOpen) << "IgnoreLimit passes the door's own gate";
  EXPECT_TRUE(other->gameObject()->activeSelf());
  EXPECT_TRUE(wave->WaveEnable);
  EXPECT_FALSE(lamp->activeSelf());
  EXPECT_TRUE(scenery->IsTriggerSet("start"));
  EXPECT_TRUE(trigger->gameObject()->activeSelf()) << "the last half second";
  EXPECT_EQ(main->ArrowDirection->TargetObject.get(), other->DirectionFlag.get()) << "a trigger came on";

  // Outlasts the 0.5 s end wait, after which the object goes off and the latch is cleared.
  Seconds(0.55f);
  EXPECT_FALSE(trigger->gameObject()->activeSelf());
  EXPECT_FALSE(trigger->TriggerStart);
}

TEST_F(LevelObjectTest, ADialogueIdWithoutARowPlaysNothingAndDoesNotWait) {
  int begun = 0;
  // Both hooks are installed, so it is the negative answer to HasShow, not a missing hook, that
  // skips the dialogue.
  WaveControl::Services.HasShow = [](const std::string&) { return false; };
  WaveControl::Services.BeginShow = [&](const std::string&, std::function<void()>) { ++begun; };
  TriggerEventControl* trigger = Trigger("T", {10, 0, 10});
  trigger->BeginShowID = "NoSuchShow";
  engine::GameObject* lamp = engine::GameObject::Create("Lamp");
  trigger->ObjectList = {lamp};
  // Without a start delay or a dialogue the effects run in the very step of the contact, so the
  // lamp is already off when Touch returns.
  Touch(main, trigger);
  EXPECT_FALSE(lamp->activeSelf());
  EXPECT_EQ(begun, 0);
}

TEST_F(LevelObjectTest, ATriggerInItsOwnListStillRunsItsLaterStepsButStaysStarted) {
  TriggerEventControl* trigger = Trigger("T", {10, 0, 10});
  engine::GameObject* lamp = engine::GameObject::Create("Lamp");
  // The trigger is active when its own list is toggled, so it switches itself off in mid-run. The
  // lamp comes later in the same unbroken step and is still toggled.
  trigger->TriggerList = {trigger};
  trigger->ObjectList = {lamp};
  Touch(main, trigger);
  EXPECT_FALSE(trigger->gameObject()->activeSelf());
  EXPECT_FALSE(lamp->activeSelf()) << "steps 6 to 8 ran after the flip";
  // Longer than the 0.5 s end wait: a task that was still alive would have cleared TriggerStart by
  // now.
  Seconds(1);
  EXPECT_TRUE(trigger->TriggerStart) << "its task ended at the last wait";
}

TEST_F(LevelObjectTest, TheWaveGateWaitsForEveryListedWaveAndCanSkipWavesThatNeverRan) {
  TriggerEventControl* trigger = Trigger("T", {10, 0, 10});
  // TriggerActive only switches on and never off, so the test switches the object off by hand
  // before each new state of the gate.
  trigger->gameObject()->SetActive(false);
  trigger->TriggerActive();
  EXPECT_TRUE(trigger->gameObject()->activeSelf()) << "no gating waves";

  trigger->gameObject()->SetActive(false);
  WaveControl* first = Wave("First");
  WaveControl* second = Wave("Second");
  // Two waves with an empty entry between them. The gate has to pass over the gap and still take
  // the second wave into account.
  trigger->TriggerWaveList = {first, nullptr, second};
  first->WaveFinish = true;
  trigger->TriggerActive();
  EXPECT_FALSE(trigger->gameObject()->activeSelf()) << "the second has not run";
  // The second wave is neither running nor finished. With this switch off such a wave counts as no
  // obstacle; with it on the gate stays shut.
  trigger->IsCheckWaveStarted = false;
  trigger->TriggerActive();
  EXPECT_TRUE(trigger->gameObject()->activeSelf()) << "a wave that never ran does not block";

  trigger->gameObject()->SetActive(false);
  // The switch is still off here, which shows that it excuses only waves that never ran, not one
  // in progress.
  second->WaveEnable = true;
  trigger->TriggerActive();
  EXPECT_FALSE(trigger->gameObject()->activeSelf()) << "a running wave always blocks";
  second->WaveEnable = false;
  second->WaveFinish = true;
  trigger->IsCheckWaveStarted = true;
  trigger->TriggerActive();
  EXPECT_TRUE(trigger->gameObject()->activeSelf());
}

TEST_F(LevelObjectTest, AWaveEndActivatesItsTriggersAndTransferPointsAndChangesItsDoors) {
  WaveControl* wave = Wave("W");
  // Without delays the wave finishes within the 30 frames allowed below.
  wave->BeginWaitTime = 0;
  wave->EndWaitTime = 0;
  TriggerEventControl* trigger = Trigger("T", {10, 0, 10});
  trigger->gameObject()->SetActive(false);
  TransferPointControl* point = Point("P", {20, 0, 20});
  point->gameObject()->SetActive(false);
  auto* door = engine::GameObject::Create("Door")->AddComponent<DoorControl>();
  // A door that another running wave holds shut stays shut.
  auto* held = engine::GameObject::Create("Held")->AddComponent<DoorControl>();
  WaveControl* running = Wave("Running");
  running->WaveEnable = true;
  wave->TriggerList = {trigger};
  wave->TransferPointList = {point};
  // Both doors are changed by the wave's end, and here their own gates count. The first has no
  // gating wave and opens; the second is gated by a running one.
  wave->DoorList = {door, held};
  held->TriggerWaveList = {running};

  wave->StartWave();
  // The test filled only the wave's list. The trigger now names the wave in return, and its gate
  // therefore opens once that wave has finished.
  EXPECT_EQ(trigger->TriggerWaveList.size(), 1u) << "linked from the wave's side";
  ASSERT_TRUE(Until([&] { return !wave->WaveEnable; }, 30));
  EXPECT_TRUE(wave->WaveFinish);
  EXPECT_TRUE(trigger->gameObject()->activeSelf());
  EXPECT_TRUE(point->gameObject()->activeSelf());
  EXPECT_TRUE(door->IsOpen);
  EXPECT_FALSE(held->IsOpen);
}

TEST_F(LevelObjectTest, AnUnlockedTransferPointShowsOneEffectAndTheArrowPointsAtIt) {
  TransferPointControl* point = Point("P", {20, 0, 20});
  point->gameObject()->SetActive(false);
  // Made as a template asset, not a scene object; its position is what the copy under the point
  // must take as its local position.
  engine::GameObject* effect = engine::GameObject::CreateAsset("Glow");
  effect->transform()->SetPosition({0, 1, 0});
  point->EffectPrefab = effect;
  point->Active();
  // The repeated call meets a point that is already active and has its effect, and must not add a
  // second one.
  point->Active();
  ASSERT_TRUE(point->gameObject()->activeSelf());
  ASSERT_EQ(point->transform()->childCount(), 1) << "one effect however often it is unlocked";
  // The template's placement, under the point.
  engine::testing::ExpectNear(point->transform()->GetChild(0)->localPosition(), engine::Vector3(0, 1, 0), 1e-5f);
  EXPECT_EQ(main->ArrowDirection->TargetObject.get(), point->gameObject());
}

TEST_F(LevelObjectTest, OnlyTheMainPlayerIsCarriedToTheTargetAndTheNextWavesStart) {
  WriteContent("UI/FloatingUp/FloatingUpMessage.prefab", ShippedText("UI/FloatingUp/FloatingUpMessage.prefab"));
  int helpersMoved = 0;
  TransferPointControl::Services.HelpersOnTransferPoint = [&] { ++helpersMoved; };
  CharacterControl* helper = SetUpCombatant("Helper", "39003", CampEnum::PLAYER_CAMP);
  CharacterControl* monster = SetUpCombatant("Slime", "M_SLIME", CampEnum::ENEMY_CAMP);

  // TargetPosition is left empty, so even the main player's contact neither moves it nor uses up
  // the point.
  TransferPointControl* lost = Point("NoTarget", {10, 0, 10});
  Touch(main, lost);
  EXPECT_TRUE(lost->gameObject()->activeSelf()) << "a point without a target does nothing";

  TransferPointControl* point = Point("P", {20, 0, 20});
  engine::GameObject* target = engine::GameObject::Create("Target");
  target->transform()->SetPosition({100, 0, 40});
  target->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
  point->TargetPosition = target;
  point->FinishShowMsg = "Msg_Arrived";
  WaveControl* wave = Wave("Next");
  point->StartWaveList = {nullptr, wave};
  // A wrong carry would switch the point off and start the wave, so these two states are checked
  // before the main player enters.
  Touch(helper, point);
  Touch(monster, point);
  EXPECT_TRUE(point->gameObject()->activeSelf()) << "helpers and monsters are not carried";
  EXPECT_FALSE(wave->WaveEnable);

  // Touch would put the player at its parking spot afterwards and hide where the transfer left it,
  // so the player is placed directly.
  main->transform()->SetPosition(point->transform()->position());
  Frames(3);
  EXPECT_FALSE(point->gameObject()->activeSelf());
  // Gravity may have taken it a little lower since.
  EXPECT_NEAR(main->transform()->position().x, 100, 1e-4f);
  EXPECT_NEAR(main->transform()->position().z, 40, 1e-4f);
  EXPECT_NEAR(main->transform()->eulerAngles().y, 90, 1e-3f);
  // The camera snapped behind the player.
  EXPECT_NEAR(battle->GameCameraControl->FollowPosition.x, 100, 1e-4f);
  EXPECT_NEAR(battle->GameCameraControl->FollowPosition.z, 40, 1e-4f);
  EXPECT_TRUE(wave->WaveEnable);
  // The helper's and the monster's earlier contacts did not count: the hook ran once, for the main
  // player's transfer.
  EXPECT_EQ(helpersMoved, 1);
  Frames(1);
  EXPECT_EQ(Toasts(), 1);
}

TEST_F(LevelObjectTest, TheFadeCarriesThePlayerOnceOpaqueAndStartsTheWavesOnceClear) {
  // The fade needs the real canvas. In the test before, which builds none, the player is carried
  // within three frames.
  std::filesystem::copy(std::filesystem::path(GAME_SOURCE_DIR) / "content" / "UI", root_ / "content" / "UI",
                        std::filesystem::copy_options::recursive);
  UIFramework::RegisterComponents();
  ASSERT_TRUE(UIFramework::InstantiateBuiltIn("UI/Canvas"));
  TransferPointControl* point = Point("P", {20, 0, 20});
  point->TargetPosition = engine::GameObject::Create("Target");
  point->TargetPosition->transform()->SetPosition({100, 0, 40});
  WaveControl* wave = Wave("Next");
  point->StartWaveList = {wave};
  // Reads the opacity of the blocking image, taking a missing or hidden one as 0, fully clear.
  const auto blockAlpha = [] {
    BlockUI* block = engine::GameObject::FindObjectOfType<BlockUI>(true);
    return block && block->gameObject()->activeInHierarchy() ? block->BlockImage->color.a : 0.0f;
  };

  main->transform()->SetPosition(point->transform()->position());
  // -1 means not seen yet. A move that never happens then fails the opacity check below, and waves
  // that never start fail the ASSERT.
  float alphaWhenMoved = -1;
  float alphaWhenStarted = -1;
  // Samples once per frame and stops when the waves start, or after 240 frames if they never do.
  for (int frame = 0; frame < 240 && alphaWhenStarted < 0; ++frame) {
    Frames(1);
    // The point is at x = 20 and the target at x = 100, so passing 50 marks the jump; only the
    // first such frame is recorded.
    if (alphaWhenMoved < 0 && main->transform()->position().x > 50) alphaWhenMoved = blockAlpha();
    if (wave->WaveEnable) alphaWhenStarted = blockAlpha();
  }
  EXPECT_GT(alphaWhenMoved, 0.99f) << "moved behind an opaque screen";
  ASSERT_GE(alphaWhenStarted, 0) << "the waves started";
  EXPECT_LT(alphaWhenStarted, 0.01f) << "once the screen was clear again";
}

// A scenery controller whose one state watches the monster "Boss".
class WaitMonsterDeadTest : public LevelObjectTest {
 protected:
  // The file must be written before Load reads it. The single state carries the watcher, and its
  // fields name the monster to look up and the bool to set.
  engine::Animator* Scenery() {
    WriteContent("Animator/Scenery.controller", R"({
      "parameters": [ { "name": "Collapse", "type": "Bool" } ],
      "clips": [ { "name": "c", "length": 1, "loop": true } ],
      "layers": [ { "name": "Base Layer", "states": [
        { "name": "Watch", "clip": "c", "behaviours": [ { "type": "WaitMonsterDead",
          "fields": { "MonsterName": "Boss", "BoolName": "Collapse" } } ] } ] } ] })");
    auto* animator = engine::GameObject::Create("Scenery")->AddComponent<engine::Animator>();
    animator->set_runtimeAnimatorController(engine::RuntimeAnimatorController::Load("Animator/Scenery"));
    return animator;
  }
};

TEST_F(WaitMonsterDeadTest, TheBoolIsSetOnTheFirstUpdateMoreThanTheWaitAfterTheDeathWasSeen) {
  // The boss has to exist before the state begins, because the watcher looks its name up at that
  // moment; the two frames below let the state begin.
  CharacterControl* boss = SetUpCombatant("Boss", "M_SLIME", CampEnum::ENEMY_CAMP);
  engine::Animator* scenery = Scenery();
  Frames(2);
  boss->CharacterData->DirectSetHP(0);
  boss->StartDeadProcess();
  ASSERT_TRUE(boss->IsDead());
  // The animator has not looked for a second: the wait counts from its look.
  scenery->set_enabled(false);
  Seconds(1);
  scenery->set_enabled(true);
  // One update is enough for the watcher to see the death, and its time is the start of the
  // measured wait.
  Frames(1);
  const float seen = engine::Time::time();
  // The result is not checked here: if the bool is never set, the elapsed time after 200 frames
  // breaks the upper bound below.
  Until([&] { return scenery->GetBool("Collapse"); }, 200);
  EXPECT_GT(engine::Time::time() - seen, WaitMonsterDead::kWaitSeconds);
  EXPECT_LT(engine::Time::time() - seen, WaitMonsterDead::kWaitSeconds + 3 * kFrame)
      << "not from the death itself, a second before";
}

TEST_F(WaitMonsterDeadTest, ANameNotRegisteredWhenTheStateBeganIsNeverWatched) {
  // The reverse order of the test above: the state begins two frames before a monster of that name
  // exists, so its look-up finds none and is not repeated.
  engine::Animator* scenery = Scenery();
  Frames(2);
  CharacterControl* boss = SetUpCombatant("Boss", "M_SLIME", CampEnum::ENEMY_CAMP);
  boss->CharacterData->DirectSetHP(0);
  boss->StartDeadProcess();
  Seconds(3);
  EXPECT_FALSE(scenery->GetBool("Collapse"));
}

}  // namespace
