#pragma once

#include "engine/core/Object.h"
#include "engine/render/PostProcessing.h"

#include <memory>

class GameCameraControl;

// Drives the battle camera's image effects. It works on a private copy of
// the camera's profile so that a change made in one battle never alters the
// shared profile asset. A camera without a post-processing component
// accepts every call and nothing changes.
//
// Made by its camera on first use. Main thread only.
class PostProcessingControl {
 public:
  explicit PostProcessingControl(::GameCameraControl* inGameCameraControl);

  engine::Ref<::GameCameraControl> GameCameraControl;
  engine::Ref<engine::PostProcessingBehaviour> PostProcessingBehaviour;
  std::shared_ptr<engine::PostProcessingProfile> PostProcessingProfile;

  // Bloom on or off with its intensity and threshold, colour grading with
  // it, and the main camera's high dynamic range with it in battle.
  void SetBloom(bool inEnable, float inThreshold, float inValue);
  void ChromaticAberration(bool inEnable, float inValue);
};
