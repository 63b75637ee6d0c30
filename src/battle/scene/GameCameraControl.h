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

class CharacterControl;

// Which way the player turns the battle camera by hand.
enum class ECameraRollState : int32_t { None = 0, Right = 1, Left = 2 };
BOOST_DESCRIBE_ENUM(ECameraRollState, None, Right, Left)

// The battle camera, on the battle scene's main camera. Once per frame,
// after every character has moved, it eases behind and above the main hero,
// turns toward the focus target (the enemy the hero aims at) or by the HUD's
// view buttons, eases its distances toward those of the stage, the focus
// target or a timed key setting, and shakes.
//
// Distances of -1 in a setting are unset: the camera keeps the distance it
// has rather than easing toward -1.
//
// One per battle scene, held by BattleStageControl::GameCameraControl. Main
// thread only.
class GameCameraControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "GameCameraControl";

  GameCameraControl() = default;
  // A copy keeps the authored distances and starts with no focus target,
  // no key control, no shake and image effects of its own.
  GameCameraControl(const GameCameraControl& other);

  // Told of every new focus target, none included; one listener, replaced
  // by assignment.
  std::function<void(CharacterControl*)> onFocusChange;
  // Set by the HUD's view buttons.
  ECameraRollState RollState = ECameraRollState::None;
  // Picks the focus target; linked to this camera when it starts.
  ::CameraTargetControl CameraTargetControl;
  // The stage's base distances, those aimed at now (the base adapted to the
  // focus target), and those of a timed key control.
  ::CameraSetting InitCameraSetting;
  ::CameraSetting NowCameraSetting;
  ::CameraSetting KeyCameraSetting;
  // Seconds left of the key control.
  float KeyControlTime = 0;
  // The distances in use this frame.
  float Length = 12;
  float Height = 4;
  float TargetOffset = 2;
  // The camera's up direction and the one it eases toward.
  engine::Vector3 UpVector = engine::Vector3::up();
  engine::Vector3 TargetUpVector = engine::Vector3::up();
  // The eased point followed, the heading aimed at and the eased heading.
  engine::Vector3 FollowPosition;
  engine::Quaternion TargetQuaternion;
  engine::Quaternion NowQuaternion;
  // The scene's main camera, found when this one starts.
  engine::Ref<engine::Camera> MainCamera;
  // The shake running; none while _UpdateShakeTime is 0.
  engine::Vector3 _ShakeVector{0, 3, 0};
  float _ShakeFrequency = 4;
  float _ShakeTime = 1;
  float _UpdateShakeTime = 0;

  CharacterControl* FocusTarget() const;
  // Setting it, even to the same target, recomputes the distances aimed at,
  // shows the target's bar and tells the listener.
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
  // Aims horizontally from the main hero toward the point; nothing without
  // a hero.
  void FaceTo(engine::Vector3 inTarget);

  void StartShake(engine::Vector3 inShakeVector, float inShakeFrequency, float inShakePeriod);
  // One frame of shake, after the camera has been placed for the frame.
  void PrcoessShake();

  // Eases the distances toward the setting for inTime seconds.
  void SetKeyCameraControl(float inTime, const ::CameraSetting& inSetting);
  void SetKeyCameraControl(float inTime, float inLength, float inHeight, float inTargetOffset);
  // Lets the key control end within 0.2 s.
  void ClearKeyCameraControl();
  // One frame of distance easing.
  void ProcessKeyCameraControl();

  // The camera's image effects, made on first use.
  ::PostProcessingControl& PostProcessingControl();

  // How far the layers below 30 are drawn, but for the scenery, the
  // player, the bosses and the floor, which are drawn up to the far plane.
  static constexpr float kCullDistance = 100;
  static constexpr float kNearClipPlane = 0.1f;

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  engine::Ref<CharacterControl> _FocusTarget;
  std::unique_ptr<::PostProcessingControl> _PostProcessingControl;

  void Follow(CharacterControl* inHero);
  void PlaceBehind(engine::Vector3 inUp);
};
BOOST_DESCRIBE_STRUCT(GameCameraControl, (engine::Behaviour),
                      (RollState, InitCameraSetting, KeyControlTime, Length, Height, TargetOffset, UpVector,
                       TargetUpVector, MainCamera, _ShakeVector, _ShakeFrequency, _ShakeTime, _UpdateShakeTime))
