/*
 * Tests doors, timed functions and the direction arrow on objects built in code, with time
 * advanced by the fixture's frames. The door tests set a wanted state, run a frame and then look
 * at colliders, renderers or the animator's bool, because a request is applied by the door's own
 * update. The timed function is observed through the shake it leaves on the battle's camera. The
 * arrow tests put triggers and transfer points into the level's collections while they are off,
 * then switch them on: the choice of target is expected at once, the turn toward it after a frame.
 */
#include "battle/scene/DoorControl.h"

#include "battle/characters/testing/CombatantFixture.h"
#include "battle/scene/ArrowDirection.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/GameCameraControl.h"
#include "battle/scene/LevelDesignControl.h"
#include "battle/scene/TimeFunctionControl.h"
#include "battle/scene/TransferPointControl.h"
#include "battle/scene/TriggerEventControl.h"
#include "battle/scene/WaveControl.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/testing/VectorExpect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using namespace combatant_testing;

class DoorTest : public CombatantTest {
 protected:
  // A door with a collider and a renderer on its object, and a second pair
  // on a child.
  DoorControl* Door(bool open) {
    engine::GameObject* go = engine::GameObject::Create("Door");
    go->AddComponent<engine::BoxCollider>();
    go->AddComponent<engine::MeshRenderer>();
    engine::GameObject* leaf = engine::GameObject::Create("Leaf");
    leaf->transform()->SetParent(go->transform(), false);
    leaf->AddComponent<engine::BoxCollider>();
    leaf->AddComponent<engine::MeshRenderer>();
    auto* door = go->AddComponent<DoorControl>();
    // Set before any frame has run, so it stands in for an authored value by the time the door
    // starts.
    door->IsOpen = open;
    return door;
  }
  // Open: every collider off and, without an animator, every renderer off.
  static bool LooksOpen(const DoorControl* door) {
    for (auto* c : door->gameObject()->GetComponentsInChildren<engine::Collider>(true))
      if (c->enabled()) return false;
    for (auto* r : door->gameObject()->GetComponentsInChildren<engine::Renderer>(true))
      if (r->enabled()) return false;
    return true;
  }
  // Not the negation of LooksOpen: a door with some parts on and others off is neither, so a state
  // applied to just one of the two pairs fails both checks.
  static bool LooksClosed(const DoorControl* door) {
    for (auto* c : door->gameObject()->GetComponentsInChildren<engine::Collider>(true))
      if (!c->enabled()) return false;
    for (auto* r : door->gameObject()->GetComponentsInChildren<engine::Renderer>(true))
      if (!r->enabled()) return false;
    return true;
  }
};

TEST_F(DoorTest, ADoorShowsItsAuthoredStateInTheFirstFrame) {
  DoorControl* open = Door(true);
  DoorControl* closed = Door(false);
  // One frame has to cover both the start and the first application. The closed door matters too:
  // its IsOpen equals the initial LastIsOpen, both false, so no change of value announces its
  // state.
  Frames(1);
  EXPECT_TRUE(LooksOpen(open));
  EXPECT_TRUE(LooksClosed(closed));

  DoorControl* played = Door(true);
  // The animator is linked before this door's first frame, so the door never runs without it and
  // the renderers should still be as they were created.
  auto* animator = played->gameObject()->AddComponent<engine::Animator>();
  played->DoorAnimator = animator;
  Frames(1);
  EXPECT_TRUE(animator->GetBool("IsOpen"));
  for (auto* r : played->gameObject()->GetComponentsInChildren<engine::Renderer>(true))
    EXPECT_TRUE(r->enabled()) << "the animator plays the door, not the renderers";
  for (auto* c : played->gameObject()->GetComponentsInChildren<engine::Collider>(true)) EXPECT_FALSE(c->enabled());
}

TEST_F(DoorTest, TheLastStateOfAFrameIsTheOneApplied) {
  DoorControl* door = Door(false);
  auto* animator = door->gameObject()->AddComponent<engine::Animator>();
  door->DoorAnimator = animator;
  Frames(1);
  // Puts the bool at a known false, so a true read after the next frame could come only from the
  // door.
  animator->SetBool("IsOpen", false);
  // Two flips take IsOpen from false to true and back to false. IgnoreLimit is set, so the wave
  // gate plays no part.
  door->Change(true);
  door->Change(true);
  Frames(1);
  EXPECT_FALSE(door->IsOpen);
  EXPECT_FALSE(animator->GetBool("IsOpen"));

  door->Open();
  Frames(1);
  EXPECT_TRUE(animator->GetBool("IsOpen"));
  door->Close();
  Frames(1);
  EXPECT_FALSE(animator->GetBool("IsOpen"));
}

TEST_F(DoorTest, AGatedChangeWaitsForTheWavesToEnd) {
  auto* wave = engine::GameObject::Create("W")->AddComponent<WaveControl>();
  DoorControl* door = Door(false);
  door->TriggerWaveList = {wave};
  Frames(1);

  wave->WaveEnable = true;
  // A refused call leaves IsOpen itself unchanged, so no request stays pending. The end of the
  // wave further down needs a new Change to move the door.
  door->Change(false);
  Frames(1);
  EXPECT_FALSE(door->IsOpen) << "a running wave holds it";
  EXPECT_TRUE(LooksClosed(door));

  door->Change(true);
  Frames(1);
  EXPECT_TRUE(LooksOpen(door)) << "IgnoreLimit passes the gate";

  // With the wave ended the gate holds. Change flips rather than opens, so the door, open from the
  // step before, closes.
  wave->WaveEnable = false;
  wave->WaveFinish = true;
  door->Change(false);
  Frames(1);
  EXPECT_TRUE(LooksClosed(door));
}

TEST_F(DoorTest, ATimedFunctionShakesTheCameraEachPeriodUntilItsObjectGoesOff) {
  auto* battle = MakeBattle();
  GameCameraControl* camera = engine::GameObject::Create("Camera")->AddComponent<GameCameraControl>();
  battle->GameCameraControl = camera;
  auto* quake = engine::GameObject::Create("Quake")->AddComponent<TimeFunctionControl>();
  quake->Period = 1;
  // The three values are read back below as the shake's vector, frequency and time.
  quake->CameraShakeSetting = {{0, 0.5f, 0}, 20, 0.3f};
  // The control case: it has the same period but no shake setting, so its periods must add nothing
  // to the count.
  auto* silent = engine::GameObject::Create("Silent")->AddComponent<TimeFunctionControl>();
  silent->Period = 1;
  // Each shake started is counted and taken back, so the next one shows.
  int shakes = 0;
  auto frames = [&](int count) {
    for (int i = 0; i < count; ++i) {
      Frames(1);
      if (camera->_UpdateShakeTime <= 0) continue;
      ++shakes;
      EXPECT_FLOAT_EQ(camera->_ShakeVector.y, 0.5f);
      EXPECT_FLOAT_EQ(camera->_ShakeFrequency, 20);
      EXPECT_FLOAT_EQ(camera->_ShakeTime, 0.3f);
      // Without this reset the same shake would be counted again in the next frame for as long as
      // its time is above 0.
      camera->_UpdateShakeTime = 0;
    }
  };
  // With a period of 1, shakes are due at about 1 and 2 seconds. Stopping at 2.5, midway to the
  // third, keeps frame rounding from changing the count.
  frames(static_cast<int>(std::ceil(2.5f / kFrame)));
  EXPECT_EQ(shakes, 2) << "the one without a shake setting shakes nothing";

  quake->gameObject()->SetActive(false);
  frames(2);
  quake->gameObject()->SetActive(true);
  // Two more seconds would hold at least one further shake if the activation had restarted the
  // timer, so an unchanged count of 2 proves it did not.
  frames(static_cast<int>(std::ceil(2.0f / kFrame)));
  EXPECT_EQ(shakes, 2) << "not started again by a later activation";
}

// A battle with a camera and a level, the main player at the origin with
// its arrow.
class ArrowTest : public CombatantTest {
 protected:
  void SetUp() override {
    CombatantTest::SetUp();
    battle = MakeBattle();
    battle->GameCameraControl = engine::GameObject::Create("Camera")->AddComponent<GameCameraControl>();
    level = engine::GameObject::Create("LD")->AddComponent<LevelDesignControl>();
    battle->LevelDesignControl = level;
    main = SetUpCombatant("MainPlayer", "39003");
    battle->MainPlayerControl = main;
    engine::GameObject* go = engine::GameObject::Create("Arrow");
    // The arrow keeps its local pose under the player. With the player at the origin, the flag
    // positions in the tests can be read directly as directions from the arrow.
    go->transform()->SetParent(main->transform(), false);
    arrow = go->AddComponent<ArrowDirection>();
    main->ArrowDirection = arrow;
  }

  // The trigger is switched off before its flag and map entry are set, so the later
  // SetActive(true) finds both in place. The tests rely on that activation to refresh the arrow.
  TriggerEventControl* FlaggedTrigger(const std::string& name, engine::Vector3 flagAt) {
    auto* trigger = engine::GameObject::Create(name)->AddComponent<TriggerEventControl>();
    trigger->gameObject()->SetActive(false);
    trigger->DirectionFlag = engine::GameObject::Create(name + "Flag");
    trigger->DirectionFlag->transform()->SetPosition(flagAt);
    level->TriggerEventControlMap[name] = trigger;
    return trigger;
  }
  TransferPointControl* Point(const std::string& name, engine::Vector3 at) {
    auto* point = engine::GameObject::Create(name)->AddComponent<TransferPointControl>();
    point->transform()->SetPosition(at);
    point->gameObject()->SetActive(false);
    level->TransferPointControls.emplace_back(point);
    return point;
  }

  BattleStageControl* battle = nullptr;
  LevelDesignControl* level = nullptr;
  CharacterControl* main = nullptr;
  ArrowDirection* arrow = nullptr;
};

TEST_F(ArrowTest, TheArrowPrefersAnOpenTransferPointToAFlaggedTrigger) {
  TriggerEventControl* unflagged = FlaggedTrigger("A", {});
  // An active trigger without a flag gives the arrow nothing to point at, so the choice has to
  // pass over it and take B.
  unflagged->DirectionFlag = nullptr;
  unflagged->gameObject()->SetActive(true);
  TriggerEventControl* trigger = FlaggedTrigger("B", {5, 0, 0});
  trigger->gameObject()->SetActive(true);
  EXPECT_EQ(arrow->TargetObject.get(), trigger->DirectionFlag.get()) << "refreshed as the trigger came on";
  EXPECT_TRUE(arrow->gameObject()->activeSelf());

  // The point lies along +z and B's flag along +x, so the final direction tells which of them the
  // arrow follows: {0, 0, 9} normalizes to {0, 0, 1}.
  TransferPointControl* point = Point("P", {0, 0, 9});
  point->Active();
  EXPECT_EQ(arrow->TargetObject.get(), point->gameObject());
  Frames(1);
  engine::testing::ExpectNear(arrow->transform()->forward(), {0, 0, 1}, 1e-4f);
}

TEST_F(ArrowTest, TheArrowHidesWithoutATargetAndWhenItsTargetGoesOff) {
  TriggerEventControl* trigger = FlaggedTrigger("T", {5, 0, 0});
  arrow->FindNextArrowDirection();
  EXPECT_FALSE(arrow->gameObject()->activeSelf()) << "nothing active to point at";

  trigger->gameObject()->SetActive(true);
  ASSERT_TRUE(arrow->gameObject()->activeSelf());
  // Just the flag goes off while its trigger stays on, and the arrow is given a frame to notice.
  trigger->DirectionFlag->SetActive(false);
  Frames(1);
  EXPECT_FALSE(arrow->gameObject()->activeSelf()) << "its target went off";

  // Flipped off and on again by other triggers: the second flip brings it
  // back.
  trigger->DirectionFlag->SetActive(true);
  // The trigger is still active here, so it must go off first; switching on an object that is
  // already on would change nothing.
  trigger->gameObject()->SetActive(false);
  trigger->gameObject()->SetActive(true);
  EXPECT_TRUE(arrow->gameObject()->activeSelf());
}

TEST_F(ArrowTest, TheArrowTurnsOnlyAboutTheVerticalAxis) {
  struct Case {
    const char* what;
    engine::Vector3 flag;
    engine::Vector3 forward;
  };
  // The expected direction is the flag's position with y dropped and the rest normalized. For {3,
  // 0, 3} the length is about 4.243, which gives 0.7071 for x and z.
  const Case cases[] = {{"above", {0, 30, 4}, {0, 0, 1}}, {"below", {-4, -30, 0}, {-1, 0, 0}},
                        {"level", {3, 0, 3}, {0.70710678f, 0, 0.70710678f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The trigger of the previous case is still active, so it has to leave the map or it could be
    // chosen again.
    level->TriggerEventControlMap.clear();
    FlaggedTrigger(c.what, c.flag)->gameObject()->SetActive(true);
    Frames(1);
    engine::testing::ExpectNear(arrow->transform()->forward(), c.forward, 1e-4f);
    engine::testing::ExpectNear(arrow->transform()->up(), {0, 1, 0}, 1e-4f);
  }
}

TEST_F(ArrowTest, NothingIsChosenBeforeTheBattleHasACamera) {
  // SetUp has already linked a camera, so it is taken away before the trigger comes on. The target
  // must then stay unset and the arrow's active state untouched.
  battle->GameCameraControl = nullptr;
  FlaggedTrigger("T", {5, 0, 0})->gameObject()->SetActive(true);
  EXPECT_FALSE(arrow->TargetObject);
  EXPECT_TRUE(arrow->gameObject()->activeSelf()) << "left as it was";
}

}  // namespace
