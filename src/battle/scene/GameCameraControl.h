#pragma once

#include "battle/scene/CameraSetting.h"
#include "battle/scene/CameraTargetControl.h"
#include "battle/scene/PostProcessingControl.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

class CharacterControl;

// Which way the player turns the battle camera by hand.
enum class ECameraRollState : int32_t { None = 0, Right = 1, Left = 2 };
BOOST_DESCRIBE_ENUM(ECameraRollState, None, Right, Left)

// The battle camera. So far it knows whom it follows and the distances that
// follow from it, tells a listener when that changes, turns to the hero's
// heading, snaps behind the hero, and keeps the key settings and shakes it
// was asked for; the per-frame following, zooming and shaking come with the
// battle cameras.
//
// Main thread only.
class GameCameraControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "GameCameraControl";

  struct KeySetting {
    float Time = 0;
    ::CameraSetting Setting;
  };
  struct Shake {
    engine::Vector3 Vector;
    float Frequency = 0;
    float Period = 0;
  };

  engine::Ref<engine::Camera> MainCamera;
  // Picks the focus target; linked to this camera when it starts.
  ::CameraTargetControl CameraTargetControl;
  // The stage's base distances, and those aimed at now (the base adapted to
  // the focus target).
  ::CameraSetting InitCameraSetting;
  ::CameraSetting NowCameraSetting;
  // The distances in use.
  float Length = 12;
  float Height = 4;
  float TargetOffset = 2;
  // The point followed, the heading aimed at and the eased heading.
  engine::Vector3 FollowPosition;
  engine::Quaternion TargetQuaternion;
  engine::Quaternion NowQuaternion;
  // Told of every new focus target; one listener, replaced by assignment.
  std::function<void(CharacterControl*)> onFocusChange;
  // The timed settings asked for, in order.
  std::vector<KeySetting> KeySettings;
  // Whether the last timed setting was let run out.
  bool IsKeySettingCleared = false;
  std::vector<Shake> Shakes;
  // Set by the HUD's view controls; turning by it comes with the battle cameras.
  ECameraRollState RollState = ECameraRollState::None;

  CharacterControl* FocusTarget() const;
  // Setting it, even to the same target, tells the listener.
  void set_FocusTarget(CharacterControl* inTarget);

  // The focus target of the battle root's camera; none without either.
  static CharacterControl* GetNowSelect();

  // Takes the setting's values above 0 into the base distances; the focus
  // target is set again so the distances aimed at follow. Null is ignored.
  void SetInitCameraSetting(const ::CameraSetting* inCameraSetting);
  // Aims at the main hero's heading (the camera's own without one), about
  // the vertical axis only.
  void SetForward();
  // Snaps behind the main hero without easing; nothing without one.
  void DirectSetPosition();

  void SetKeyCameraControl(float inTime, const ::CameraSetting& inSetting);
  void SetKeyCameraControl(float inTime, float inLength, float inHeight, float inTargetOffset);
  void ClearKeyCameraControl();
  void StartShake(engine::Vector3 inShakeVector, float inShakeFrequency, float inShakePeriod);

  // The camera's image effects, made on first use.
  ::PostProcessingControl& PostProcessingControl();

 protected:
  void Start() override;

 private:
  engine::Ref<CharacterControl> m_FocusTarget;
  // Bound to this camera, so a copy of the camera (a scene's or template's
  // object being instantiated) starts without one and makes its own.
  struct OwnPostProcessing {
    std::unique_ptr<::PostProcessingControl> control;
    OwnPostProcessing() = default;
    OwnPostProcessing(const OwnPostProcessing&) {}
    OwnPostProcessing& operator=(const OwnPostProcessing&) {
      control.reset();
      return *this;
    }
  };
  OwnPostProcessing m_PostProcessingControl;
};
BOOST_DESCRIBE_STRUCT(GameCameraControl, (engine::Behaviour), (MainCamera, InitCameraSetting))
