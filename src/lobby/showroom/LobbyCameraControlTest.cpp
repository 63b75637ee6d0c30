/*
 * Checks the showroom camera from mode switch to final placement, on a real showroom root with a
 * pet or a hero as the target. Most cases go through Switch, which runs the camera's own start-up,
 * changes the mode and waits for the settings to load, and then read NowSetting, the camera
 * component or the transform. Cases that need known numbers write kAsset before that first load;
 * the others rely on the default placement. The blend function is tested on its own, without a
 * scene.
 */
#include "lobby/showroom/LobbyCameraControl.h"

#include "battle/characters/CharacterControl.h"
#include "engine/core/Transform.h"
#include "lobby/showroom/LobbyCharacterControl.h"
#include "lobby/showroom/LobbyPet3DModelControl.h"
#include "lobby/showroom/testing/ShowroomFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Game::LobbyCameraControl;
using Mode = Game::LobbyCameraMode;

class LobbyCameraControlTest : public showroom_testing::ShowroomTest {
 protected:
  void SetUp() override {
    // The base set-up comes first because root, used on the next lines, belongs to the base
    // fixture.
    ShowroomTest::SetUp();
    root->Init();
    pet = engine::GameObject::Create("PetModel");
    root->LobbyPet3DModelControl->TargetPetModel = pet;
  }

  // The camera after its own start-up, switched to the mode once the asset
  // has answered.
  LobbyCameraControl* Switch(Mode mode, const std::string& role, const std::string& petID) {
    // The single frame lets Start run and choose Equip. Without it, Start would come after the
    // ChangeMode below and override the mode under test.
    LobbyCameraControl* control = root->LobbyCameraControl();
    Frames(1);
    control->ChangeMode(mode, role, petID);
    EXPECT_TRUE(rt().RunUntil([] { return CameraShowSettings::Loaded() != nullptr; }, 10));
    return control;
  }

  // The base values all differ from the override values, so the FOV alone tells which entry was
  // applied. Hero "8" has an entry in two modes, both with a zero angle, to exercise the fallback
  // to the base.
  static constexpr const char* kAsset = R"({
    "RoleSelectSetting": {"FOV": 20, "Quaternion": [0, 1, 0, 0]},
    "EquipSetting": {"FOV": 21, "CharacterSize": 3},
    "PetSetting": {"FOV": 45, "CharacterSize": 2},
    "SpecialList": [
      {"CameraMode": "RoleSelect", "RoleID": "7", "Setting": {"FOV": 50, "Length": 12}},
      {"CameraMode": "Equip", "RoleID": "8", "Setting": {"FOV": 44, "Length": 9, "Height": 2, "Quaternion": [0, 0, 0, 0]}},
      {"CameraMode": "RoleSelect", "RoleID": "8", "Setting": {"FOV": 46, "Quaternion": [0, 0, 0, 0]}}
    ]})";

  engine::GameObject* pet = nullptr;
};

TEST_F(LobbyCameraControlTest, MissingAssetGivesDefaultPlacementAndTheCameraSettlesOnIt) {
  // Begins with another clear mode, as Start leaves a camera already set to Skybox untouched.
  camera->clearFlags = engine::CameraClearFlags::SolidColor;
  LobbyCameraControl* control = Switch(Mode::Pet, "", "");
  EXPECT_EQ(camera->clearFlags, engine::CameraClearFlags::Skybox) << "the showroom clears to the sky";
  EXPECT_EQ(camera->backgroundColor, (engine::Color{0, 0, 0, 1}));
  EXPECT_EQ(control->NowSetting.FOV, 35);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 35.0f);
  EXPECT_TRUE(control->PerFrameUpdate);

  // Half a second at speed 4 clamps the blend to 1: the camera jumps there.
  Frames(1, 0.5f);
  const engine::Vector3 position = cameraObject->transform()->position();
  // The default angle (0, 0.8, 0, 0.1) normalises to a turn whose forward is about (0.246, 0,
  // -0.969). Stepping back 30 along it gives x = -7.38 and z = 29.08, and the height adds the 5 in
  // y.
  EXPECT_NEAR(position.x, -7.38f, 0.02f);
  EXPECT_NEAR(position.y, 5.0f, 1e-4f);
  EXPECT_NEAR(position.z, 29.08f, 0.02f);
  // The pet stands at the origin, so (-3, 3, 0) is the placement's aim offset by itself.
  const engine::Vector3 look = (engine::Vector3{-3, 3, 0} - position).normalized();
  const engine::Vector3 forward = cameraObject->transform()->forward();
  EXPECT_NEAR(forward.x, look.x, 1e-3f);
  EXPECT_NEAR(forward.y, look.y, 1e-3f);
  EXPECT_NEAR(forward.z, look.z, 1e-3f);
}

TEST_F(LobbyCameraControlTest, OverrideAppliesOnlyToItsModeAndItsKindOfId) {
  // Written before the first Switch, since that is what triggers the load.
  WriteContent("Camera/CameraShowSettings.asset", kAsset);
  struct Case {
    Mode mode;
    std::string role;
    std::string pet;
    int fov;
  };
  const Case cases[] = {
      {Mode::RoleSelect, "7", "", 50},  // the hero's own override
      {Mode::Equip, "7", "", 21},       // another mode: the base placement
      {Mode::RoleSelect, "", "7", 20},  // a pet with the same id text: no match
  };
  // The rounds share one camera, so each also shows that the previous placement is replaced: the
  // last must go from 21 to the RoleSelect base of 20, not stay at Equip's value.
  for (const Case& c : cases) {
    LobbyCameraControl* control = Switch(c.mode, c.role, c.pet);
    EXPECT_EQ(control->NowSetting.FOV, c.fov) << c.role << "/" << c.pet;
    EXPECT_FLOAT_EQ(camera->fieldOfView, static_cast<float>(c.fov));
  }
}

TEST_F(LobbyCameraControlTest, ZeroOverrideQuaternionKeepsTheBaseAngleAndTakesTheRest) {
  WriteContent("Camera/CameraShowSettings.asset", kAsset);
  // The entry for "8" replaces the FOV of 20 with 46, but its zero angle gives way to the base's
  // (0, 1, 0, 0).
  LobbyCameraControl* control = Switch(Mode::RoleSelect, "8", "");
  EXPECT_EQ(control->NowSetting.FOV, 46);
  EXPECT_EQ(control->NowSetting.Quaternion, (engine::Vector4{0, 1, 0, 0}));

  // Equip's base has the default angle; the zero override keeps that one.
  control->ChangeMode(Mode::Equip, "8", "");
  // Read with no wait: the asset is loaded by now, so ChangeMode applies it before returning.
  EXPECT_EQ(control->NowSetting.FOV, 44);
  EXPECT_FLOAT_EQ(control->NowSetting.Length, 9.0f);
  EXPECT_FLOAT_EQ(control->NowSetting.Height, 2.0f);
  EXPECT_EQ(control->NowSetting.Quaternion, (engine::Vector4{0, 0.8f, 0, 0.1f}));
}

TEST_F(LobbyCameraControlTest, NoneAndBattleWinKeepThePlacementButApplyItsViewAndScale) {
  WriteContent("Camera/CameraShowSettings.asset", kAsset);
  engine::GameObject* hero = engine::GameObject::Create("Hero");
  root->LobbyCharacterControl()->TargetCharacter = hero->AddComponent<CharacterControl>();
  LobbyCameraControl* control = Switch(Mode::Equip, "", "");
  ASSERT_EQ(control->NowSetting.FOV, 21);
  for (Mode mode : {Mode::None, Mode::BattleWin}) {
    // Scale and view are spoiled before each switch. Finding 3 and 21 again proves that they were
    // written anew and not just left over from Equip.
    hero->transform()->SetLocalScale({1, 1, 1});
    camera->fieldOfView = 60;
    control->ChangeMode(mode, "", "");
    EXPECT_EQ(control->CameraMode, mode);
    EXPECT_EQ(control->NowSetting.FOV, 21);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 21.0f);
    EXPECT_FLOAT_EQ(hero->transform()->localScale().x, 3.0f);
    EXPECT_TRUE(control->PerFrameUpdate);
  }
}

TEST_F(LobbyCameraControlTest, HiddenTargetIsFollowedOneFrameMoreAndNoTargetStopsFollowing) {
  LobbyCameraControl* control = Switch(Mode::Pet, "", "");
  pet->SetActive(false);
  // The one frame still moves the camera, and at its end the hidden target switches the following
  // off.
  Frames(1);
  EXPECT_FALSE(control->PerFrameUpdate);
  root->LobbyPet3DModelControl->TargetPetModel.reset();
  control->ChangeMode(Mode::Pet, "", "");
  EXPECT_FALSE(control->PerFrameUpdate);
  // ChangeMode put the camera at the origin, and with no target nothing moves it away.
  EXPECT_EQ(cameraObject->transform()->position(), engine::Vector3::zero());
}

TEST_F(LobbyCameraControlTest, NlerpFlipsOntoTheNearHemisphereAndFallsBackToIdentity) {
  const engine::Quaternion from = engine::Quaternion::identity();
  // The dot product with the identity is -1, so the goal turns into (0, 0, 0, 1) and w comes out
  // as 1 instead of -1.
  const engine::Quaternion flipped = LobbyCameraControl::Nlerp(from, {0, 0, 0, -1}, 1.0f);
  EXPECT_FLOAT_EQ(flipped.w, 1.0f);
  const engine::Quaternion nan = LobbyCameraControl::Nlerp({0, 0, 0, 0}, {0, 0, 0, 0}, 0.5f);
  EXPECT_EQ(nan.w, 1.0f);
  EXPECT_EQ(nan.x, 0.0f);
  // The factor is clamped: a long frame cannot overshoot.
  const engine::Quaternion clamped = LobbyCameraControl::Nlerp(from, {0, 1, 0, 0}, 7.0f);
  // Unclamped, a factor of 7 would give (0, 7, 0, -6), whose y is about 0.76 once normalised;
  // clamped to 1 it lands on the goal.
  EXPECT_NEAR(clamped.y, 1.0f, 1e-6f);
}

}  // namespace
