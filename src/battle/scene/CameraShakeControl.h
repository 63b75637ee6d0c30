#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>

class GameCameraControl;

// The operations the animations of cut-scenes and battle scenes call at
// chosen moments: shake (this object or the battle camera), the camera's up
// direction, the ambient light colours, a blur flash, a voice, a story
// dialogue, the boss's name, closing a wave and leaving for another stage.
// It also shakes its own object the way the battle camera shakes.
//
// The colour change is a task on this object and stops with it; the blur
// flash is a task on the battle root, so it outlives a cut-scene that ends
// mid-flash. Main thread only.
class CameraShakeControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "CameraShakeControl";
  // Frames over which an ambient colour change eases in.
  static constexpr int kSkyColorFrames = 600;
  // The blur flash's intensity: where it starts, where it heads while held,
  // and below which it is switched off on the way down.
  static constexpr float kBlurStart = 0.3f;
  static constexpr float kBlurPeak = 1.5f;
  static constexpr float kBlurOff = 0.05f;
  // The stage report that lets a new account leave the first tutorial stage.
  static constexpr std::string_view kTutorialStarString = "111";

  // The clip events the animations call.
  static void RegisterHandlers();
  // Forgets which accounts already reported the first tutorial stage.
  static void ResetForTests();

  bool IsDirectCallCamera = false;
  bool IsBackToInitPosition = false;
  float Freq = 70;
  engine::Vector3 InitPosition;
  engine::Vector3 _ShakeVector{0, 3, 0};
  float _ShakeFrequency = 4;
  float _ShakeTime = 1;
  float _UpdateShakeTime = 0;

  void StartShake(engine::Vector3 inShakeVector, float inShakeFrequency, float inShakePeriod);

  // Clip events; each takes the event's text.
  void OnShake(std::string_view inParam);
  void OnUpVector(std::string_view inParam);
  void OnSkyColor(std::string_view inParam);
  void MotionBlur(float inTime);
  void OnSound(std::string_view inParam);
  void OnShow(std::string_view inParam);
  void OnShowBossName();
  void OnCloseWave(std::string_view inWaveName);
  void OnChangeScene(std::string_view inSceneID);

  // The flash itself; runs on whatever owns it.
  static engine::Task CoMotionBlur(engine::Ref<::GameCameraControl> inCamera, float inTime);

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  engine::Task CoSkyColor(engine::Color inSky, engine::Color inEquator, engine::Color inGround);
};
BOOST_DESCRIBE_STRUCT(CameraShakeControl, (engine::Behaviour), (IsDirectCallCamera, IsBackToInitPosition, Freq))
