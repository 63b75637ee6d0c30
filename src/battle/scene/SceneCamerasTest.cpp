/*
 * Places the battle's cameras in small built scenes and compares where they settle with positions
 * worked out by hand. SceneCameras supplies a battle, ground and a hero as main player; DragCamera
 * adds the battle camera, the player's input and a drag area to it. The free and chase cameras
 * move gradually, so their tests run many frames before measuring. The drag tests instead hand
 * pointer events straight to the drag area and read the camera's target rotation at once.
 */
#include "battle/characters/CharacterControl.h"
#include "battle/characters/CharacterSkillControl.h"
#include "battle/characters/testing/CombatantFixture.h"
#include "battle/hud/AutoFightControl.h"
#include "battle/hud/UserControl.h"
#include "battle/model/SkillStaticData.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/CameraControl.h"
#include "battle/scene/DragCameraControl.h"
#include "battle/scene/FollowCameraControl.h"
#include "battle/scene/GameCameraControl.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/ui/EventSystem.h"
#include "hero/model/CharacterData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// The tolerance applies to each axis by itself, not to the distance between the points, so a
// failure names the axis that is off.
void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, float tolerance, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

class SceneCameras : public combatant_testing::CombatantTest {
 protected:
  void SetUp() override {
    CombatantTest::SetUp();
    battle = MakeBattle();
    MakeGround();
    hero = SetUpCombatant("Main", "39003");
    battle->MainPlayerControl = hero;
  }

  BattleStageControl* battle = nullptr;
  CharacterControl* hero = nullptr;
};

TEST_F(SceneCameras, TheFreeCameraFramesTheBossNearerTheFartherThePlayerIsFromTheCentre) {
  struct Case {
    engine::Vector3 player;
    float behind;
    float offset;
  };
  // The player stands 0, 15 and 30 from the centre. The camera sits 25 behind in the first case
  // and 8 behind in both others, so its nearest framing is already reached at 15. The last case
  // lies along z to show that the distance does not depend on x alone.
  for (const Case& c : {Case{{0, 0, 0}, 25, 0.55f}, Case{{15, 0, 0}, 8, -0.55f}, Case{{0, 0, -30}, 8, -0.55f}}) {
    hero->transform()->SetPosition(c.player);
    engine::GameObject* focus = engine::GameObject::Create("Focus");
    engine::GameObject* boss = engine::GameObject::Create("Boss");
    boss->transform()->SetPosition({0, 4, 10});
    auto* free = engine::GameObject::Create("FreeCamera")->AddComponent<CameraControl>();
    free->CameraFocusGameObject = focus;
    free->FocusBoss = boss;
    // Enough frames for the gradual movement to settle within the tolerances below.
    Frames(600);
    EXPECT_EQ(CameraControl::Instance(), free);
    // The distance is negative because the camera is behind the focus. With a height of 3 the
    // first case ends at y 3.55 and z -25, the other two at y 2.45 and z -8.
    EXPECT_NEAR(free->IsFocusCameraDistance, -c.behind, 1e-4);
    EXPECT_FLOAT_EQ(free->IsFocusCameraHeight, 3);
    // The focus faces the boss's ground point, so its axes are the world's.
    ExpectNear(free->transform()->position(), {0, 3 + c.offset, -c.behind}, 1e-3, "boss framing");

    free->IsFocusBoss = false;
    Frames(600);
    ExpectNear(free->transform()->position(), {0, 2, -11}, 1e-3, "plain following");
    // The frame run after this lets the destroy take effect before the next case expects
    // Instance() to be its own new camera.
    engine::Destroy(free->gameObject());
    Frames(1);
  }
}

TEST_F(SceneCameras, TheFreeCamerasShakeFadesOverItsLastSecondAndLeavesItAtRest) {
  auto* free = engine::GameObject::Create("FreeCamera")->AddComponent<CameraControl>();
  free->CameraFocusGameObject = engine::GameObject::Create("Focus");
  free->IsFocusBoss = false;
  Frames(600);
  // Taken after settling and without a boss to frame, so that any later movement comes from the
  // shake alone.
  const engine::Vector3 rest = free->CameraPositionNoShake;
  free->ShakeVector = {0, 1, 0};
  free->ShakeFrequency = 40;
  free->ShakeTime = 3;
  free->StartShake();
  // The test keeps its own countdown beside the camera's. The offset is sin(40 * left), scaled by
  // the time left once that is under a second: at 2 seconds left it has full strength, at 0.5 it
  // is sin(20) * 0.5, about 0.46. Clamping at zero covers the last frame, which may step past the
  // end.
  float left = 3;
  while (free->_UpdateShakeTime > 0) {
    Frames(1);
    left -= kFrame;
    const float expected = std::sin(40 * std::max(left, 0.0f)) * (left < 1 ? std::max(left, 0.0f) : 1);
    ASSERT_NEAR(free->transform()->position().y - rest.y, expected, 1e-3) << left;
  }
  // Compared exactly, since a small remainder left by each shake would add up to a drift.
  EXPECT_EQ(free->transform()->position(), rest);
  EXPECT_EQ(free->_ShakeVector, engine::Vector3::zero());
}

TEST_F(SceneCameras, TheChaseCameraSwingsBehindThePlayer) {
  auto* chase = engine::GameObject::Create("ChaseCamera")->AddComponent<FollowCameraControl>();
  // With the player at z 3, 15 behind is z -12, and the pivot's 2 plus the height of 3 gives y 5.
  // After the half turn below, behind becomes z 3 + 15 = 18.
  hero->transform()->SetPosition({2, 0, 3});
  Frames(600);
  ExpectNear(chase->transform()->position(), {2, 5, -12}, 1e-3, "15 behind, pivot 2 plus height 3");
  const engine::Vector3 look = chase->transform()->forward();
  ExpectNear(look, (engine::Vector3{2, 4, 3} - chase->transform()->position()).normalized(), 1e-4, "looks 4 up");

  hero->Rotation(engine::Quaternion::Euler(0, 180, 0), true);
  // Five frames are enough to leave z -12 but too few to reach 18; the bounds keep half a unit
  // clear of both ends.
  Frames(5);
  const engine::Vector3 swinging = chase->transform()->position();
  EXPECT_GT(swinging.z, -11.5f) << "on its way";
  EXPECT_LT(swinging.z, 17.5f) << "not there at once";
  Frames(600);
  ExpectNear(chase->transform()->position(), {2, 5, 18}, 1e-2, "behind the turned player");
}

// Sets up a started battle in which a drag can either turn the camera or fire the hero's charge
// skill; Running() tells which one happened.
class DragCamera : public SceneCameras {
 protected:
  void SetUp() override {
    SceneCameras::SetUp();
    camera = engine::GameObject::Create("BattleCamera")->AddComponent<GameCameraControl>();
    battle->GameCameraControl = camera;
    input = battle->gameObject()->AddComponent<UserControl>();
    battle->UserControl = input;
    input->Init(hero);
    hero->CharacterData->ChargeSkillID = "S_DASH";
    drag = engine::GameObject::Create("DragArea")->AddComponent<DragCameraControl>();
    // Drags are ignored until the battle has started, so without this the turning and skill tests
    // would see nothing happen.
    battle->IsGameStart = true;
    Frames(1);
  }

  void Drag(float x, float y) {
    engine::PointerEventData data;
    data.delta = {x, y};
    drag->OnDrag(data);
  }
  std::string Running() const {
    const auto* skill = hero->CharacterSkillControl->NowSkillStaticData;
    return skill ? skill->ID : "";
  }

  GameCameraControl* camera = nullptr;
  UserControl* input = nullptr;
  DragCameraControl* drag = nullptr;
};

TEST_F(DragCamera, AHorizontalDragTurnsTheCameraAndDropsTheFocus) {
  camera->set_FocusTarget(SetUpCombatant("Enemy", "M_SLIME", CampEnum::ENEMY_CAMP));
  const engine::Quaternion before = camera->TargetQuaternion;
  // 100 across turns the camera 20 degrees, or 0.2 for each unit, and the 40 along the other axis
  // must add nothing. Turned right by 20 degrees, the forward vector has x = sin(20), about 0.34.
  Drag(100, 40);
  EXPECT_EQ(camera->FocusTarget(), nullptr);
  EXPECT_NEAR(engine::Quaternion::Angle(before, camera->TargetQuaternion), 20, 1e-2);
  EXPECT_NEAR((camera->TargetQuaternion * engine::Vector3::forward()).x, std::sin(20 * engine::Mathf::Deg2Rad), 1e-4)
      << "to the right, about the vertical axis only";
  EXPECT_EQ(Running(), "");
}

TEST_F(DragCamera, BeforeTheStartOrAfterTheEndADragDoesNothing) {
  // The first pass is neither started nor ended, the second both started and ended, so each flag
  // is shown to stop a drag by itself.
  for (bool started : {false, true}) {
    battle->IsGameStart = started;
    battle->IsEndGame = started;
    const engine::Quaternion before = camera->TargetQuaternion;
    Drag(100, 0);
    EXPECT_EQ(camera->TargetQuaternion, before) << started;
  }
}

TEST_F(DragCamera, DuringAutoFightWithAFocusADragFiresTheChargeSkillAlongIt) {
  battle->AutoFightControl = battle->gameObject()->AddComponent<AutoFightControl>();
  ASSERT_TRUE(battle->IsAutoPlaying());
  Drag(100, 0);
  EXPECT_EQ(Running(), "") << "no focus: the camera turns instead";
  CharacterControl* enemy = SetUpCombatant("Enemy", "M_SLIME", CampEnum::ENEMY_CAMP);
  // The enemy stands straight ahead on z, so a hero who ends up facing along x was turned by the
  // drag and not by the focus.
  enemy->transform()->SetPosition({0, 0, 5});
  camera->set_FocusTarget(enemy);
  const engine::Quaternion before = camera->TargetQuaternion;
  Drag(-30, 0);
  EXPECT_EQ(Running(), "S_DASH");
  EXPECT_EQ(camera->TargetQuaternion, before);
  EXPECT_EQ(camera->FocusTarget(), enemy);
  const engine::Vector3 facing = hero->transform()->forward();
  // An x below -0.99 puts the hero within about 8 degrees of the world's left.
  EXPECT_LT(facing.x, -0.99f) << "the hero turns along the drag as the camera sees it";
}

}  // namespace
