/*
 * Follows a focus object with a smoothed camera and lays a fading shake on top. LateUpdate
 * computes a wanted position, from the boss framing or a plain offset, moves CameraPositionNoShake
 * toward it and writes that plus the shake to the transform. The shake is kept out of the smoothed
 * position, so it cannot feed into the following.
 */
#include "battle/scene/CameraControl.h"

#include "battle/characters/CharacterControl.h"
#include "battle/scene/BattleStageControl.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Time.h"

#include <algorithm>
#include <cmath>

CameraControl* CameraControl::Instance() { return s_Instance.get(); }

void CameraControl::Start() { s_Instance = this; }

void CameraControl::OnDestroy() {
  // A camera that started later may hold the slot by now; its entry must survive this one's end.
  if (s_Instance.get() == this) s_Instance.reset();
}

void CameraControl::StartShake(engine::Vector3 inShakeVector, float inShakeFrequency, float inShakePeriod) {
  _ShakeVector = inShakeVector;
  _ShakeFrequency = inShakeFrequency;
  _ShakeTime = inShakePeriod;
  _UpdateShakeTime = inShakePeriod;
}

void CameraControl::StartShake() { StartShake(ShakeVector, ShakeFrequency, ShakeTime); }

void CameraControl::StartMoveCamera(engine::Vector3 inCameraNewPosition) { NotFocusCameraOffset = inCameraNewPosition; }

void CameraControl::UpdateCameraDistance() {
  const BattleStageControl* battle = BattleStageControl::Instance();
  const CharacterControl* hero = battle ? battle->MainPlayerControl.get() : nullptr;
  if (!hero) return;
  // A main player 7.5 from the origin gives t = 0.5, so the distance is -16.5, the height 3 and
  // the vertical offset 0. From 15 outward t stays 1.
  const float t = engine::Mathf::Clamp01(hero->transform()->position().magnitude() / kFarDistance);
  IsFocusCameraDistance = engine::Mathf::Lerp(-25, -8, t);
  IsFocusCameraHeight = engine::Mathf::Lerp(3, 3, t);
  IsFocusCenterOffset.y = engine::Mathf::Lerp(0.55f, -0.55f, t);
}

void CameraControl::LateUpdate() {
  const BattleStageControl* battle = BattleStageControl::Instance();
  engine::GameObject* focusObject = CameraFocusGameObject.get();
  if (!battle || !battle->MainPlayerControl || !focusObject) return;
  UpdateCameraDistance();

  engine::Transform* focus = focusObject->transform();
  engine::Vector3 center;
  engine::Vector3 wanted;
  if (engine::GameObject* boss = FocusBoss.get(); boss && IsFocusBoss) {
    engine::Vector3 ground = boss->transform()->position();
    // Aims at the ground under the boss, so a change in the boss's height does not tilt the focus
    // object.
    ground.y = 0;
    focus->LookAt(ground);
    center = {focus->right().x * IsFocusCenterOffset.x, focus->up().y * IsFocusCenterOffset.y, 0};
    wanted = focus->position() + focus->forward() * IsFocusCameraDistance +
             engine::Vector3::up() * IsFocusCameraHeight + center;
  } else {
    center = NotFocusCenterOffset;
    wanted = focus->position() + NotFocusCameraOffset + center;
  }

  const float dt = engine::Time::deltaTime();
  const float factor = dt * CameraFollowSpeed;
  CameraPositionNoShake = engine::Vector3::Lerp(CameraPositionNoShake, wanted, factor);
  // The rotation aims from where the camera is going, not from where it is.
  const engine::Vector3 look = focus->position() + center + engine::Vector3::up() * LookAtPlayerHeight - wanted;
  // A vector this short has no usable direction, so the old rotation is kept.
  if (look.sqrMagnitude() > 1e-8f)
    transform()->SetRotation(engine::Quaternion::Slerp(transform()->rotation(),
                                                       engine::Quaternion::LookRotation(look), factor));

  if (_UpdateShakeTime > 0) {
    _UpdateShakeTime -= dt;
    const float left = std::max(_UpdateShakeTime, 0.0f);
    float k = std::sin(_ShakeFrequency * left);
    // Fades over the last second: with 0.5 s left the swing is halved. At 0 the sine is 0 too, so
    // the shake ends without a jump.
    if (left < 1) k *= left;
    transform()->SetPosition(CameraPositionNoShake + _ShakeVector * k);
    if (_UpdateShakeTime <= 0) {
      _ShakeVector = engine::Vector3::zero();
      _ShakeFrequency = 0;
      _ShakeTime = 0;
    }
  } else {
    transform()->SetPosition(CameraPositionNoShake);
  }
}
