/*
 * Tests the battle camera in a battle with a level, a ground and a main hero. SetUp leaves the
 * camera snapped behind the hero and does not mark the game ready, so tests of motion over time
 * call Ready first and then run frames, while tests of immediate results read them right after the
 * call. The expected numbers build on the base distances 12, 4, 2, a hero at the origin facing +z,
 * and the fixture's frame length kFrame.
 */
#include "app/CustomSetting.h"
#include "app/GameControl.h"
#include "app/MiscSetting.h"
#include "battle/characters/CharacterControl.h"
#include "battle/characters/testing/CombatantFixture.h"
#include "battle/hud/BloodControl.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/CameraSetting.h"
#include "battle/scene/GameCameraControl.h"
#include "battle/scene/LevelDesignControl.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Time.h"
#include "hero/model/CharacterData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace {

// A battle that is ready to follow: a main hero at the origin facing +z,
// the battle camera on a camera object with the base distances 12, 4, 2,
// snapped behind the hero.
class BattleCamera : public combatant_testing::CombatantTest {
 protected:
  void SetUp() override {
    CombatantTest::SetUp();
    battle = MakeBattle();
    MakeGround();
    level = engine::GameObject::Create("Level")->AddComponent<LevelDesignControl>();
    battle->LevelDesignControl = level;
    hero = SetUpCombatant("Main", "39003");
    battle->MainPlayerControl = hero;
    engine::GameObject* object = engine::GameObject::Create("BattleCamera");
    view = object->AddComponent<engine::Camera>();
    camera = object->AddComponent<GameCameraControl>();
    battle->GameCameraControl = camera;
    const CameraSetting base{12, 4, 2};
    // No target is focused yet, so this also makes NowCameraSetting equal to the base.
    camera->SetInitCameraSetting(&base);
    // Has to come after the hero is linked to the battle, because the snap does nothing without a
    // main player.
    camera->DirectSetPosition();
    Frames(1);
  }

  // Kept out of SetUp so that a test can also check the camera before the game is ready.
  void Ready() { GameControl::Instance()->GameReady = true; }

  // The default bar height of 2 is the largest that leaves the distances alone, so enemies made
  // without a height keep the camera at its base.
  CharacterControl* Enemy(engine::Vector3 inAt, float inBarHeight = 2) {
    CharacterControl* enemy = SetUpCombatant("Enemy", "M_SLIME", CampEnum::ENEMY_CAMP);
    enemy->transform()->SetPosition(inAt);
    enemy->BloodUIHeight = inBarHeight;
    return enemy;
  }

  // Degrees of the rotation about the vertical axis, -180 to 180.
  static float Yaw(engine::Quaternion inRotation) {
    const engine::Vector3 forward = inRotation * engine::Vector3::forward();
    // With x before z, a forward of +z gives 0, +x gives 90 and -x gives -90.
    return std::atan2(forward.x, forward.z) * engine::Mathf::Rad2Deg;
  }

  BattleStageControl* battle = nullptr;
  LevelDesignControl* level = nullptr;
  CharacterControl* hero = nullptr;
  engine::Camera* view = nullptr;
  GameCameraControl* camera = nullptr;
};

TEST_F(BattleCamera, ATallFocusTargetRaisesTheLookPointLowersAndPullsBackTheCamera) {
  struct Case {
    float barHeight;
    bool viewByTarget;
    CameraSetting expected;
  };
  for (const Case& c : {Case{7, true, {13.3f, 3, 3}}, Case{1.5f, true, {12, 4, 2}}, Case{2, true, {12, 4, 2}},
                        Case{7, false, {12, 4, 2}}}) {
    // A bar height of 7 expects x = (7 - 2) * rate = 1, so the case relies on a
    // CameraRateToTargetHeight of 0.2. Height 1.5 would give a negative x without the lower limit
    // of 0, and the last case shows the level's switch turning the adaptation off.
    level->IsChangeViewByTarget = c.viewByTarget;
    camera->set_FocusTarget(Enemy({0, 0, 5}, c.barHeight));
    EXPECT_FLOAT_EQ(camera->NowCameraSetting.Length, c.expected.Length) << c.barHeight << " " << c.viewByTarget;
    EXPECT_FLOAT_EQ(camera->NowCameraSetting.Height, c.expected.Height) << c.barHeight;
    EXPECT_FLOAT_EQ(camera->NowCameraSetting.TargetOffset, c.expected.TargetOffset) << c.barHeight;
  }
  camera->set_FocusTarget(nullptr);
  EXPECT_EQ(camera->NowCameraSetting, camera->InitCameraSetting);
}

TEST_F(BattleCamera, EveryFocusIsToldAndShowsTheTargetsBar) {
  std::vector<CharacterControl*> told;
  camera->onFocusChange = [&](CharacterControl* target) { told.push_back(target); };
  CharacterControl* enemy = Enemy({0, 0, 5});
  engine::GameObject* bar = engine::GameObject::Create("Bar");
  enemy->BloodUI = bar->AddComponent<BloodControl>();
  // Switched off before the focus is set, so that the focus has to be what shows it.
  bar->SetActive(false);
  camera->set_FocusTarget(enemy);
  // The repeated target is deliberate: setting the same one again must still reach the listener.
  camera->set_FocusTarget(enemy);
  camera->set_FocusTarget(nullptr);
  EXPECT_EQ(told, (std::vector<CharacterControl*>{enemy, enemy, nullptr}));
  // Read after the focus was cleared, so the bar is expected to stay shown.
  EXPECT_TRUE(bar->activeSelf());
  camera->set_FocusTarget(enemy);
  EXPECT_EQ(GameCameraControl::GetNowSelect(), enemy);
}

TEST_F(BattleCamera, StartingSetsTheClipPlanesAndDrawsOnlyTheBigLayersFar) {
  MiscSetting::Instance().CameraFloorFarPlane = 1500;
  // A value that differs from both 0 and 100 makes it visible whether layer 30 was written.
  view->layerCullDistances[30] = 7;
  // A second control on the object that already has the engine camera. Its MainCamera is left
  // unset, so starting has to find that camera by itself.
  auto* fresh = view->gameObject()->AddComponent<GameCameraControl>();
  Frames(1);
  EXPECT_EQ(fresh->MainCamera.get(), view);
  EXPECT_EQ(fresh->CameraTargetControl.GameCamera.get(), fresh);
  EXPECT_FLOAT_EQ(view->farClipPlane, 1500);
  EXPECT_FLOAT_EQ(view->nearClipPlane, 0.1f);
  for (int layer = 0; layer < 30; ++layer) {
    const bool far = layer == 8 || layer == 11 || layer == 15 || layer == 18;
    EXPECT_FLOAT_EQ(view->layerCullDistances[static_cast<size_t>(layer)], far ? 0 : 100) << layer;
  }
  EXPECT_FLOAT_EQ(view->layerCullDistances[30], 7) << "30 and 31 keep the scene's values";
}

TEST_F(BattleCamera, ItWaitsForTheGameAndFollowsTheHeroFromBehind) {
  // The hero moves while the game is not ready. A camera that already followed would leave x = 0
  // during the next 30 frames.
  hero->transform()->SetPosition({3, 0, 0});
  Frames(30);
  EXPECT_EQ(camera->transform()->position(), engine::Vector3(0, 4, -12)) << "not before the game is ready";
  Ready();
  // The long run gives the easing time to settle within the tolerance of 1e-3.
  Frames(600);
  const engine::Vector3 at = camera->transform()->position();
  EXPECT_NEAR(at.x, 3, 1e-3);
  EXPECT_NEAR(at.y, 4, 1e-3);
  EXPECT_NEAR(at.z, -12, 1e-3);
}

TEST_F(BattleCamera, AFocusTargetTurnsTheCameraOnlyFromBeyondAboutTwoUnits) {
  Ready();
  struct Case {
    engine::Vector3 at;
    bool turns;
  };
  // The height counts toward the distance but not toward the heading.
  for (const Case& c : {Case{{2, 0, 0}, false}, Case{{2.2f, 0, 0}, true}, Case{{1.8f, 1.5f, 0}, true}}) {
    // Clears the heading left by the case before, since a remaining 90 would make a camera that
    // does not turn look as if it had.
    camera->TargetQuaternion = engine::Quaternion::identity();
    camera->set_FocusTarget(Enemy(c.at));
    Frames(1);
    // The third target is 1.8 away on the ground but about 2.34 with its height, the root of 3.24
    // + 2.25, so it turns the camera. All three lie toward +x, hence 90.
    EXPECT_NEAR(Yaw(camera->TargetQuaternion), c.turns ? 90 : 0, 1e-3) << c.at.x;
  }
}

TEST_F(BattleCamera, WithoutAFocusTheViewButtonsOrbitTheCamera) {
  Ready();
  camera->RollState = ECameraRollState::Right;
  Frames(30);
  // The right button is expected to turn the heading by 85 degrees a second toward negative yaw,
  // here for 30 frames.
  EXPECT_NEAR(Yaw(camera->TargetQuaternion), -85 * 30 * kFrame, 1e-2);
  camera->RollState = ECameraRollState::None;
  Frames(90);
  EXPECT_NEAR(Yaw(camera->TargetQuaternion), -85 * 30 * kFrame, 1e-2) << "released";
  // The eased heading approaches the target without having to reach it, so the tolerance is wide.
  EXPECT_NEAR(Yaw(camera->NowQuaternion), Yaw(camera->TargetQuaternion), 3) << "eased after it";
}

TEST_F(BattleCamera, ADeadFocusIsDroppedNextFrameAndReplacedOnlyWithAutomaticTargeting) {
  Ready();
  for (bool autoTarget : {false, true}) {
    GameControl::Instance()->CustomSetting->SetIsAutoTarget(autoTarget);
    CharacterControl* dead = Enemy({0, 0, 4});
    CharacterControl* other = Enemy({0, 0, 6});
    camera->set_FocusTarget(dead);
    // This frame shows that a living target is kept, so the drop after the next one is due to its
    // death.
    Frames(1);
    ASSERT_EQ(camera->FocusTarget(), dead) << "alive";
    dead->CharacterData->DirectSetHP(0);
    Frames(1);
    EXPECT_EQ(camera->FocusTarget(), autoTarget ? other : nullptr) << autoTarget;
    // The survivor must die too, or it would still be a candidate in the second round. The extra
    // frame lets the camera drop it.
    other->CharacterData->DirectSetHP(0);
    Frames(1);
  }
}

TEST_F(BattleCamera, AShakeRunsAtFullAmplitudeUntilItsLastSecondAndThenFades) {
  Ready();
  Frames(10);
  // Taken after the camera has had frames to settle, so later differences in height come from the
  // shake alone.
  const engine::Vector3 rest = camera->transform()->position();
  // The period of 3 has a part at full strength before the fade; the period of 0.5 is shorter than
  // the fade and so never reaches it.
  for (float period : {3.0f, 0.5f}) {
    camera->StartShake({0, 1, 0}, 40, period);
    float left = period;
    while (camera->_UpdateShakeTime > 0) {
      Frames(1);
      left -= kFrame;
      // The shake vector's y is 1, so the factor is the amplitude: with 2 seconds left it is 1,
      // with 0.5 left it is 0.5, and the limit keeps it from going below 0 in the last frame.
      const float expected = std::sin(40 * left) * (left < 1 ? std::max(left, 0.0f) : 1);
      ASSERT_NEAR(camera->transform()->position().y - rest.y, expected, 1e-3) << period << " " << left;
    }
    // The loop ends by the camera's own countdown, so this compares it with the test's, to within
    // a frame.
    EXPECT_LT(std::fabs(left), kFrame) << "it lasted its period";
    EXPECT_EQ(camera->_ShakeVector, engine::Vector3::zero());
    Frames(1);
    EXPECT_EQ(camera->transform()->position(), rest) << "it leaves nothing behind";
  }
}

TEST_F(BattleCamera, AKeyControlZoomsForItsTimeAndClearingItEndsItWithinAFifthOfASecond) {
  Ready();
  // The arguments are the time, then Length, Height and TargetOffset, all three different from the
  // base so that each zoom shows.
  camera->SetKeyCameraControl(5, 6, 2, 1);
  Frames(60);
  EXPECT_NEAR(camera->Length, 6, 1e-3);
  EXPECT_NEAR(camera->Height, 2, 1e-3);
  EXPECT_NEAR(camera->TargetOffset, 1, 1e-3);
  camera->ClearKeyCameraControl();
  // These 12 frames stand for the fifth of a second in the test's name.
  Frames(12);
  EXPECT_LE(camera->KeyControlTime, 1e-4f);
  Frames(120);
  EXPECT_NEAR(camera->Length, 12, 1e-3) << "back to the distances aimed at";

  // No key setting is running any more, so this clear request must not start a zoom of its own.
  camera->ClearKeyCameraControl();
  Frames(1);
  EXPECT_LE(camera->KeyControlTime, 0) << "clearing none starts none";
  EXPECT_NEAR(camera->Length, 12, 1e-3);
}

TEST_F(BattleCamera, AHeroStretchedAlongItsDepthPushesTheCameraBackByAsMuch) {
  Ready();
  hero->TargetScale = {1, 1, 1.5f};
  Frames(120);
  // The depth scale of 1.5 multiplies the length, 12 * 1.5 = 18. The vertical scale is 1 and the
  // height stays at 4.
  EXPECT_NEAR(camera->Length, 18, 1e-3);
  EXPECT_NEAR(camera->Height, 4, 1e-3);
}

TEST_F(BattleCamera, UnsetDistancesKeepTheCameraWhereItIs) {
  Ready();
  camera->InitCameraSetting = {};
  // Focusing rebuilds the distances aimed at from the emptied base. The tall target adds its
  // adjustment on top, and the distances in use must hold even so.
  camera->set_FocusTarget(Enemy({0, 0, 5}, 7));
  Frames(60);
  EXPECT_FLOAT_EQ(camera->Length, 12);
  EXPECT_FLOAT_EQ(camera->Height, 4);
  EXPECT_FLOAT_EQ(camera->TargetOffset, 2);
  // The length and the offset are given as -1 and expected to be left alone, so the height of 3 is
  // the one value that takes effect.
  camera->SetKeyCameraControl(1, -1, 3, -1);
  Frames(30);
  EXPECT_FLOAT_EQ(camera->Length, 12);
  EXPECT_NEAR(camera->Height, 3, 1e-2) << "the key setting's own height";
  EXPECT_FLOAT_EQ(camera->TargetOffset, 2);
}

TEST_F(BattleCamera, FacingAPointTurnsFromTheHeroOnTheGround) {
  // The point is 10 up, but only its -x direction counts, which gives -90.
  camera->FaceTo({-5, 10, 0});
  EXPECT_NEAR(Yaw(camera->TargetQuaternion), -90, 1e-3);
  // The pitch of 20 degrees gives SetForward a tilt to remove.
  hero->transform()->SetRotation(engine::Quaternion::Euler(20, 180, 0));
  camera->SetForward();
  // A yaw of 180 and one of -180 are the same heading, so the sign is dropped.
  EXPECT_NEAR(std::fabs(Yaw(camera->TargetQuaternion)), 180, 1e-3);
  EXPECT_NEAR((camera->TargetQuaternion * engine::Vector3::forward()).y, 0, 1e-5) << "a heading, no tilt";
  battle->MainPlayerControl = nullptr;
  // Facing +x would give 90; the heading stays at the 180 set before the hero was removed.
  camera->FaceTo({5, 0, 0});
  EXPECT_NEAR(std::fabs(Yaw(camera->TargetQuaternion)), 180, 1e-3) << "nothing without a hero";
}

}  // namespace
