#include "battle/scene/GameCameraControl.h"

#include "app/CustomSetting.h"
#include "app/GameControl.h"
#include "app/MiscSetting.h"
#include "battle/characters/CharacterControl.h"
#include "battle/characters/CharacterSkillControl.h"
#include "battle/hud/BloodControl.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/LevelDesignControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Time.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// A distance of -1 in a setting is unset.
constexpr float kUnset = -1;
// Squared distance under which a focus target no longer turns the camera:
// too close, its bearing swings with every step.
constexpr float kMinTurnSqrDistance = 4.5f;
// The key control's remainder once it is cleared.
constexpr float kClearKeyControlSeconds = 0.2f;

CharacterControl* MainHero() {
  BattleStageControl* battle = BattleStageControl::Instance();
  return battle ? battle->MainPlayerControl.get() : nullptr;
}

bool GameIsReady() { return !GameControl::IsNotInit_ForBot() && GameControl::Instance()->GameReady; }

bool IsAutoTarget() {
  if (GameControl::IsNotInit_ForBot()) return ::CustomSetting().IsAutoTarget();
  const GameControl* game = GameControl::Instance();
  return game->CustomSetting ? game->CustomSetting->IsAutoTarget() : ::CustomSetting().IsAutoTarget();
}

// The rotation's turn about the vertical axis alone.
engine::Quaternion Heading(engine::Quaternion inRotation) {
  engine::Vector3 forward = inRotation * engine::Vector3::forward();
  forward.y = 0;
  if (forward.sqrMagnitude() < 1e-8f) return engine::Quaternion::identity();
  return engine::Quaternion::LookRotation(forward.normalized());
}

// Eases toward the target; an unset target keeps the current value.
float Ease(float inCurrent, float inTarget, float inFactor) {
  return inTarget == kUnset ? inCurrent : engine::Mathf::Lerp(inCurrent, inTarget, inFactor);
}

bool IsFarLayer(int inLayer) {
  using Layer = GameControl::LayerEnum;
  for (Layer far : {Layer::StaticScene, Layer::Player, Layer::EnemyBoss, Layer::Floor})
    if (inLayer == static_cast<int>(far)) return true;
  return false;
}

}  // namespace

GameCameraControl::GameCameraControl(const GameCameraControl& other)
    : Behaviour(other),
      RollState(other.RollState),
      InitCameraSetting(other.InitCameraSetting),
      KeyControlTime(other.KeyControlTime),
      Length(other.Length),
      Height(other.Height),
      TargetOffset(other.TargetOffset),
      UpVector(other.UpVector),
      TargetUpVector(other.TargetUpVector),
      MainCamera(other.MainCamera),
      _ShakeVector(other._ShakeVector),
      _ShakeFrequency(other._ShakeFrequency),
      _ShakeTime(other._ShakeTime),
      _UpdateShakeTime(other._UpdateShakeTime) {}

void GameCameraControl::Start() {
  CameraTargetControl.GameCamera = this;
  SetForward();
  engine::Camera* main = engine::Camera::main();
  MainCamera = main ? main : GetComponent<engine::Camera>();
  engine::Camera* camera = MainCamera.get();
  if (!camera) return;
  camera->farClipPlane = MiscSetting::Instance().CameraFloorFarPlane;
  camera->nearClipPlane = kNearClipPlane;
  // Layers 30 and 31 keep what the scene gave them.
  for (int layer = 0; layer < 30; ++layer)
    camera->layerCullDistances[static_cast<std::size_t>(layer)] = IsFarLayer(layer) ? 0 : kCullDistance;
}

void GameCameraControl::LateUpdate() {
  if (!GameIsReady()) return;
  CharacterControl* hero = MainHero();
  if (!hero) return;
  ProcessKeyCameraControl();
  if (const CharacterControl* focus = FocusTarget(); focus && focus->CharacterData && focus->CharacterData->NowHP() == 0) {
    set_FocusTarget(nullptr);
    if (IsAutoTarget()) CameraTargetControl.SelectNewTarget();
  }
  Follow(hero);
  PrcoessShake();
}

void GameCameraControl::Follow(CharacterControl* inHero) {
  const MiscSetting& misc = MiscSetting::Instance();
  const float dt = engine::Time::deltaTime();
  const engine::Vector3 heroPosition = inHero->transform()->position();

  // Moving or charging, the camera looks ahead of the hero.
  engine::Vector3 lead = engine::Vector3::zero();
  const bool charging = inHero->CharacterSkillControl && inHero->CharacterSkillControl->IsChargeSkill();
  if (inHero->m_MoveDirection != engine::Vector3::zero() || charging)
    lead = (inHero->transform()->rotation() * engine::Vector3::forward()) * misc.CameraPreTargetLen;
  FollowPosition = engine::Vector3::Lerp(FollowPosition, heroPosition + lead, dt * misc.CameraMoveSpeed);

  if (const CharacterControl* focus = FocusTarget()) {
    const engine::Vector3 d = focus->transform()->position() - heroPosition;
    const engine::Vector3 flat{d.x, 0, d.z};
    if (d.sqrMagnitude() > kMinTurnSqrDistance && flat.sqrMagnitude() > 1e-8f)
      TargetQuaternion = engine::Quaternion::LookRotation(flat);
  } else if (RollState == ECameraRollState::Right) {
    TargetQuaternion = TargetQuaternion * engine::Quaternion::AngleAxis(-misc.RollOperatorSpeed * dt, engine::Vector3::up());
  } else if (RollState == ECameraRollState::Left) {
    TargetQuaternion = TargetQuaternion * engine::Quaternion::AngleAxis(misc.RollOperatorSpeed * dt, engine::Vector3::up());
  }
  NowQuaternion = engine::Quaternion::Lerp(NowQuaternion, TargetQuaternion, dt * misc.CameraRotationSpeed);
  UpVector = engine::Vector3::Lerp(UpVector, TargetUpVector, dt);
  PlaceBehind(UpVector);
}

void GameCameraControl::PlaceBehind(engine::Vector3 inUp) {
  const engine::Vector3 position =
      FollowPosition - (NowQuaternion * engine::Vector3::forward()) * Length + engine::Vector3{0, Height, 0};
  transform()->SetPosition(position);
  const engine::Vector3 look = FollowPosition + engine::Vector3{0, TargetOffset, 0} - position;
  if (look.sqrMagnitude() > 1e-8f) transform()->SetRotation(engine::Quaternion::LookRotation(look, inUp));
}

CharacterControl* GameCameraControl::FocusTarget() const { return _FocusTarget.get(); }

void GameCameraControl::set_FocusTarget(CharacterControl* inTarget) {
  _FocusTarget = inTarget;
  NowCameraSetting = InitCameraSetting.Clone();
  const BattleStageControl* battle = BattleStageControl::Instance();
  const ::LevelDesignControl* level = battle ? battle->LevelDesignControl.get() : nullptr;
  if (inTarget && (!level || level->IsChangeViewByTarget)) {
    // A tall target raises the look point, lowers the camera and pulls it
    // back. Unset base distances stay unset.
    const float x = std::max(0.0f, (inTarget->BloodUIHeight - 2) * MiscSetting::Instance().CameraRateToTargetHeight);
    if (InitCameraSetting.TargetOffset != kUnset) NowCameraSetting.TargetOffset = InitCameraSetting.TargetOffset + x;
    if (InitCameraSetting.Height != kUnset) NowCameraSetting.Height = InitCameraSetting.Height - x;
    if (InitCameraSetting.Length != kUnset) NowCameraSetting.Length = InitCameraSetting.Length + 1.3f * x;
  }
  if (inTarget && inTarget->BloodUI) inTarget->BloodUI->OnTargetSet();
  if (onFocusChange) onFocusChange(inTarget);
}

void GameCameraControl::SetInitCameraSetting(const ::CameraSetting* inCameraSetting) {
  if (!inCameraSetting) return;
  InitCameraSetting.SetValue(*inCameraSetting);
  set_FocusTarget(FocusTarget());
}

void GameCameraControl::SetForward() {
  const CharacterControl* hero = MainHero();
  TargetQuaternion = Heading(hero ? hero->transform()->rotation() : transform()->rotation());
}

void GameCameraControl::DirectSetPosition() {
  const CharacterControl* hero = MainHero();
  if (!hero) return;
  TargetQuaternion = NowQuaternion = hero->transform()->rotation();
  FollowPosition = hero->transform()->position();
  PlaceBehind(engine::Vector3::up());
}

void GameCameraControl::FaceTo(engine::Vector3 inTarget) {
  const CharacterControl* hero = MainHero();
  if (!hero) return;
  engine::Vector3 d = inTarget - hero->transform()->position();
  d.y = 0;
  if (d.sqrMagnitude() < 1e-8f) return;
  TargetQuaternion = engine::Quaternion::LookRotation(d);
}

CharacterControl* GameCameraControl::GetNowSelect() {
  BattleStageControl* battle = BattleStageControl::Instance();
  if (!battle || !battle->GameCameraControl) return nullptr;
  return battle->GameCameraControl->FocusTarget();
}

void GameCameraControl::StartShake(engine::Vector3 inShakeVector, float inShakeFrequency, float inShakePeriod) {
  _ShakeVector = inShakeVector;
  _ShakeFrequency = inShakeFrequency;
  _ShakeTime = inShakePeriod;
  _UpdateShakeTime = inShakePeriod;
}

void GameCameraControl::PrcoessShake() {
  if (_UpdateShakeTime <= 0) return;
  const float r = _UpdateShakeTime - engine::Time::deltaTime();
  _UpdateShakeTime = r;
  // Linear fade over the last second, down to nothing at the end.
  float k = std::sin(_ShakeFrequency * r);
  if (r < 1) k *= std::max(r, 0.0f);
  transform()->SetPosition(transform()->position() + _ShakeVector * k);
  if (r <= 0) {
    _ShakeVector = engine::Vector3::zero();
    _ShakeFrequency = 0;
    _ShakeTime = 0;
  }
}

void GameCameraControl::SetKeyCameraControl(float inTime, const ::CameraSetting& inSetting) {
  KeyCameraSetting.Length = inSetting.Length;
  KeyCameraSetting.Height = inSetting.Height;
  KeyCameraSetting.TargetOffset = inSetting.TargetOffset;
  KeyControlTime = inTime;
}

void GameCameraControl::SetKeyCameraControl(float inTime, float inLength, float inHeight, float inTargetOffset) {
  SetKeyCameraControl(inTime, ::CameraSetting{inLength, inHeight, inTargetOffset});
}

void GameCameraControl::ClearKeyCameraControl() {
  // Only shortens a running control: none running, there is nothing to end
  // and the last key distances must not come back for a moment.
  KeyControlTime = std::min(KeyControlTime, kClearKeyControlSeconds);
}

void GameCameraControl::ProcessKeyCameraControl() {
  const MiscSetting& misc = MiscSetting::Instance();
  const float dt = engine::Time::deltaTime();
  if (KeyControlTime > 0) {
    const float factor = dt * misc.CameraZoomInSpeed;
    Length = Ease(Length, KeyCameraSetting.Length, factor);
    Height = Ease(Height, KeyCameraSetting.Height, factor);
    TargetOffset = Ease(TargetOffset, KeyCameraSetting.TargetOffset, factor);
    KeyControlTime -= dt;
    return;
  }
  const CharacterControl* hero = MainHero();
  const float scale = hero ? hero->TargetScale.z : 1.0f;
  const float factor = dt * misc.CameraZoomOutSpeed;
  const float length = NowCameraSetting.Length == kUnset ? kUnset : NowCameraSetting.Length * scale;
  Length = Ease(Length, length, factor);
  Height = Ease(Height, NowCameraSetting.Height, factor);
  TargetOffset = Ease(TargetOffset, NowCameraSetting.TargetOffset, factor);
}

::PostProcessingControl& GameCameraControl::PostProcessingControl() {
  if (!_PostProcessingControl) _PostProcessingControl = std::make_unique<::PostProcessingControl>(this);
  return *_PostProcessingControl;
}
