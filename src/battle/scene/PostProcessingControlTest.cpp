/*
 * Checks that image effects reach a camera through a profile of its own, and that bloom takes
 * colour grading and HDR with it. Camera() builds the object under test and registers it with a
 * battle, because SetBloom finds the HDR camera through the battle. The tests then call the
 * control through the camera's accessor and read the results from the component's profile. One of
 * them copies a camera that is already in use, to show that the two do not share effects.
 */
#include "battle/characters/testing/CombatantFixture.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/GameCameraControl.h"
#include "battle/scene/PostProcessingControl.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessing.h"
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class PostProcessing : public combatant_testing::CombatantTest {
 protected:
  // The battle's camera, with a post-processing component on the shared
  // profile when one is given.
  GameCameraControl* Camera(std::shared_ptr<engine::PostProcessingProfile> inProfile) {
    engine::GameObject* object = engine::GameObject::Create("MainCamera");
    auto* camera = object->AddComponent<engine::Camera>();
    // HDR starts on, so a test can tell a call that switched it off from one that did nothing.
    camera->allowHDR = true;
    // With a null profile no component is added at all, which is the case where the control's
    // constructor leaves its members empty.
    if (inProfile) object->AddComponent<engine::PostProcessingBehaviour>()->profile = std::move(inProfile);
    auto* control = object->AddComponent<GameCameraControl>();
    control->MainCamera = camera;
    MakeBattle()->GameCameraControl = control;
    return control;
  }
};

TEST_F(PostProcessing, ACameraWithoutTheComponentAcceptsBothCallsAndChangesNothing) {
  GameCameraControl* camera = Camera(nullptr);
  // Switching bloom off would also clear allowHDR if the call got past its guard, so the flag
  // still being true shows that it returned early.
  camera->PostProcessingControl().SetBloom(false, 1, 2);
  camera->PostProcessingControl().ChromaticAberration(true, 1.5f);
  EXPECT_TRUE(camera->MainCamera->allowHDR);
  EXPECT_EQ(camera->PostProcessingControl().PostProcessingProfile, nullptr);
}

TEST_F(PostProcessing, ChangesGoToAPrivateCopyAndBloomOffTakesGradingAndHDRWithIt) {
  auto shared = std::make_shared<engine::PostProcessingProfile>();
  // SetBloom writes neither softKnee nor radius, so 0.3 and 5 can only turn up later if the whole
  // profile was copied.
  shared->bloom = {.enabled = true, .intensity = 0.8f, .threshold = 1.0f, .softKnee = 0.3f, .radius = 5};
  shared->colorGrading.enabled = true;
  shared->chromaticAberration.spectralTexture = "Spectral";
  // A snapshot by value; a second pointer would follow any change and the comparison below could
  // not fail.
  const engine::PostProcessingProfile before = *shared;
  GameCameraControl* camera = Camera(shared);
  auto* behaviour = camera->GetComponent<engine::PostProcessingBehaviour>();

  // The threshold comes before the intensity: 0.7 is the threshold and 0.2 the intensity.
  // Different values make a swap visible.
  camera->PostProcessingControl().SetBloom(false, 0.7f, 0.2f);
  EXPECT_EQ(*shared, before) << "the shared asset is untouched";
  ASSERT_NE(behaviour->profile, shared);
  // This reference stays good for the later calls because the setters change the profile in place
  // and do not replace it.
  const engine::PostProcessingProfile& own = *behaviour->profile;
  EXPECT_FALSE(own.bloom.enabled);
  EXPECT_FLOAT_EQ(own.bloom.intensity, 0.2f);
  EXPECT_FLOAT_EQ(own.bloom.threshold, 0.7f);
  EXPECT_FLOAT_EQ(own.bloom.softKnee, 0.3f);
  EXPECT_FLOAT_EQ(own.bloom.radius, 5);
  EXPECT_FALSE(own.colorGrading.enabled);
  EXPECT_FALSE(camera->MainCamera->allowHDR);

  camera->PostProcessingControl().SetBloom(true, 0.7f, 0.2f);
  EXPECT_TRUE(own.bloom.enabled && own.colorGrading.enabled && camera->MainCamera->allowHDR);

  camera->PostProcessingControl().ChromaticAberration(true, 1.5f);
  EXPECT_TRUE(own.chromaticAberration.enabled);
  EXPECT_FLOAT_EQ(own.chromaticAberration.intensity, 1.5f);
  EXPECT_EQ(own.chromaticAberration.spectralTexture, "Spectral");
}

}  // namespace

namespace {

// A battle scene's camera is a copy of its description: the copy keeps the
// battle camera, and its image effects work on its own camera, not on the
// original's.
TEST_F(PostProcessing, ACopiedCameraKeepsItsControlWhoseEffectsAreItsOwn) {
  auto shared = std::make_shared<engine::PostProcessingProfile>();
  shared->bloom.enabled = true;
  GameCameraControl* original = Camera(shared);
  // Using the control before copying means the original already has one, so a copy that merely
  // took it over would fail the address check below.
  original->PostProcessingControl().ChromaticAberration(true, 1.5f);

  engine::GameObject* copyObject = engine::Instantiate(*original->gameObject());
  auto* copy = copyObject->GetComponent<GameCameraControl>();
  ASSERT_NE(copy, nullptr) << "the copy goes without its battle camera";
  copy->MainCamera = copyObject->GetComponent<engine::Camera>();
  ASSERT_NE(&copy->PostProcessingControl(), &original->PostProcessingControl());
  copy->PostProcessingControl().SetBloom(false, 0.7f, 0.2f);
  EXPECT_FALSE(copyObject->GetComponent<engine::PostProcessingBehaviour>()->profile->bloom.enabled);
  EXPECT_TRUE(original->GetComponent<engine::PostProcessingBehaviour>()->profile->bloom.enabled)
      << "the original's effects are untouched";
}

}  // namespace
