/*
 * Holds the battle camera's focus target and the distances derived from it, and snaps the camera
 * behind the hero on demand. Both a new target and new base distances pass through
 * set_FocusTarget, which rebuilds NowCameraSetting from InitCameraSetting before it calls the
 * listener. SetForward changes just the heading aimed at, while DirectSetPosition writes the
 * transform. The hero and the level are looked up through the battle root at the time of the call,
 * and either may be missing.
 */
#include "battle/scene/GameCameraControl.h"

#include "battle/characters/CharacterControl.h"
#include "app/MiscSetting.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/LevelDesignControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace {

CharacterControl* MainHero() {
  BattleStageControl* battle = BattleStageControl::Instance();
  return battle ? battle->MainPlayerControl.get() : nullptr;
}

// The rotation's turn about the vertical axis alone.
engine::Quaternion Heading(engine::Quaternion inRotation) {
  engine::Vector3 forward = inRotation * engine::Vector3::forward();
  forward.y = 0;
  // A view straight up or down has no heading left once y is dropped, so identity is used in its
  // place.
  if (forward.sqrMagnitude() < 1e-8f) return engine::Quaternion::identity();
  return engine::Quaternion::LookRotation(forward.normalized());
}

}  // namespace

void GameCameraControl::Start() {
  CameraTargetControl.GameCamera = this;
  SetForward();
  if (!MainCamera) MainCamera = GetComponent<engine::Camera>();
}

CharacterControl* GameCameraControl::FocusTarget() const { return m_FocusTarget.get(); }

void GameCameraControl::set_FocusTarget(CharacterControl* inTarget) {
  m_FocusTarget = inTarget;
  // Starting again from the base keeps the adjustments for successive targets from adding up, and
  // a null target ends with exactly the base distances.
  NowCameraSetting = InitCameraSetting.Clone();
  const BattleStageControl* battle = BattleStageControl::Instance();
  const ::LevelDesignControl* level = battle ? battle->LevelDesignControl.get() : nullptr;
  if (inTarget && (!level || level->IsChangeViewByTarget)) {
    // A tall target raises the look point, lowers the camera and pulls it
    // back.
    const float x = std::max(0.0f, (inTarget->BloodUIHeight - 2) * MiscSetting::Instance().CameraRateToTargetHeight);
    // For example, a BloodUIHeight of 7 and a rate of 0.2 give x = 1, which turns a base of 12, 4,
    // 2 into 13.3, 3, 3. At a height of 2 or less x is 0.
    NowCameraSetting.TargetOffset = InitCameraSetting.TargetOffset + x;
    NowCameraSetting.Height = InitCameraSetting.Height - x;
    NowCameraSetting.Length = InitCameraSetting.Length + 1.3f * x;
  }
  // Called last, so the listener already sees the new target and its distances.
  if (onFocusChange) onFocusChange(inTarget);
}

void GameCameraControl::SetInitCameraSetting(const ::CameraSetting* inCameraSetting) {
  if (!inCameraSetting) return;
  InitCameraSetting.SetValue(*inCameraSetting);
  // The target stays the same, but the listener is told again as well.
  set_FocusTarget(FocusTarget());
}

void GameCameraControl::SetForward() {
  const CharacterControl* hero = MainHero();
  TargetQuaternion = Heading(hero ? hero->transform()->rotation() : transform()->rotation());
}

void GameCameraControl::DirectSetPosition() {
  const CharacterControl* hero = MainHero();
  if (!hero) return;
  // Both headings are set, so no easing is left over. Unlike SetForward, this takes the hero's
  // whole rotation, tilt included.
  TargetQuaternion = NowQuaternion = hero->transform()->rotation();
  FollowPosition = hero->transform()->position();
  const engine::Vector3 position =
      FollowPosition - (NowQuaternion * engine::Vector3::forward()) * Length + engine::Vector3{0, Height, 0};
  transform()->SetPosition(position);
  const engine::Vector3 look = FollowPosition + engine::Vector3{0, TargetOffset, 0} - position;
  if (look.sqrMagnitude() > 1e-8f) transform()->SetRotation(engine::Quaternion::LookRotation(look));
}

CharacterControl* GameCameraControl::GetNowSelect() {
  BattleStageControl* battle = BattleStageControl::Instance();
  if (!battle || !battle->GameCameraControl) return nullptr;
  return battle->GameCameraControl->FocusTarget();
}

void GameCameraControl::SetKeyCameraControl(float inTime, const ::CameraSetting& inSetting) {
  KeySettings.push_back({inTime, inSetting});
  // A new setting withdraws an earlier clear request.
  IsKeySettingCleared = false;
}

void GameCameraControl::SetKeyCameraControl(float inTime, float inLength, float inHeight, float inTargetOffset) {
  SetKeyCameraControl(inTime, ::CameraSetting{inLength, inHeight, inTargetOffset});
}

// Raises the flag and leaves the entries of KeySettings in place.
void GameCameraControl::ClearKeyCameraControl() { IsKeySettingCleared = true; }

void GameCameraControl::StartShake(engine::Vector3 inShakeVector, float inShakeFrequency, float inShakePeriod) {
  Shakes.push_back({inShakeVector, inShakeFrequency, inShakePeriod});
}

::PostProcessingControl& GameCameraControl::PostProcessingControl() {
  std::unique_ptr<::PostProcessingControl>& control = m_PostProcessingControl.control;
  // The camera owns the result, so the returned reference ends with the camera or when another
  // camera is assigned to it.
  if (!control) control = std::make_unique<::PostProcessingControl>(this);
  return *control;
}
