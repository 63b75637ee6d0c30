/*
 * The constructor swaps the component's profile for one this control owns, and both setters write
 * into that same object, so changes show without assigning the profile again. When no component
 * was found, the members stay empty and the setters return at once.
 */
#include "battle/scene/PostProcessingControl.h"

#include "battle/scene/BattleStageControl.h"
#include "battle/scene/GameCameraControl.h"

PostProcessingControl::PostProcessingControl(::GameCameraControl* inGameCameraControl)
    : GameCameraControl(inGameCameraControl) {
  if (!inGameCameraControl) return;
  PostProcessingBehaviour = inGameCameraControl->GetComponent<engine::PostProcessingBehaviour>();
  if (!PostProcessingBehaviour) return;
  // Copied by value, so settings that no setter touches, such as bloom's softKnee, carry over. A
  // component without a profile gets a default one, which leaves the setters something to write
  // to.
  PostProcessingProfile = PostProcessingBehaviour->profile
                              ? std::make_shared<engine::PostProcessingProfile>(*PostProcessingBehaviour->profile)
                              : std::make_shared<engine::PostProcessingProfile>();
  PostProcessingBehaviour->profile = PostProcessingProfile;
}

void PostProcessingControl::SetBloom(bool inEnable, float inThreshold, float inValue) {
  if (!PostProcessingBehaviour || !PostProcessingProfile) return;
  auto& bloom = PostProcessingProfile->bloom;
  bloom.enabled = inEnable;
  bloom.intensity = inValue;
  bloom.threshold = inThreshold;
  PostProcessingProfile->colorGrading.enabled = inEnable;
  // HDR is set on the current battle's camera, looked up at each call rather than taken from this
  // control's own member. Without a battle the flag keeps its value.
  BattleStageControl* battle = BattleStageControl::Instance();
  if (battle && battle->GameCameraControl && battle->GameCameraControl->MainCamera)
    battle->GameCameraControl->MainCamera->allowHDR = inEnable;
}

void PostProcessingControl::ChromaticAberration(bool inEnable, float inValue) {
  if (!PostProcessingBehaviour || !PostProcessingProfile) return;
  PostProcessingProfile->chromaticAberration.enabled = inEnable;
  PostProcessingProfile->chromaticAberration.intensity = inValue;
}
