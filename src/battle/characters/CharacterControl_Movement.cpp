/*
 * Turns movement requests into facing, speed and displacement for one battle character. Move
 * stores a flat direction and steers through Rotation, which keeps the goal in m_Rotation and
 * blends the body toward it. ProcessBodyMotion then multiplies the stored direction by
 * GetNowSpeed, adds hit forces and falling, and hands the result to the engine's controller. Speed
 * is the sum of CharacterSpeed and MissileBindSpeed, and the setters for either one also refresh
 * the animation's playback rate. Sub characters are left out of turning and body motion;
 * ResetSubCharacter puts them back at their parent's origin.
 */
#include "battle/characters/CharacterControl.h"

#include "app/MiscSetting.h"
#include "battle/characters/RotationMath.h"
#include "battle/hud/UserControl.h"
#include "battle/model/SkillStaticData.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/GameCameraControl.h"
#include "engine/runtime/Time.h"
#include "hero/model/AttributeStaticData.h"

#include <cmath>

namespace {

float Yaw(engine::Quaternion q) { return q.eulerAngles().y; }

}  // namespace

bool CharacterControl::IsSubCharacter() const {
  const CharacterStaticData* row = OwnRow();
  return row && row->SubCharacter;
}

engine::CharacterController* CharacterControl::MotionController() {
  if (!CharacterController) CharacterController = GetComponent<engine::CharacterController>();
  return CharacterController.get();
}

void CharacterControl::Move(engine::Vector3 inMoveDeltaVector) {
  if (IsDead()) return;
  ::CharacterAnimatorControl* animator = CharacterAnimatorControl();
  // Stopping also pulls the goal rotation back to the body's present one, so a half-finished turn
  // counts as done instead of being resumed.
  if (inMoveDeltaVector == engine::Vector3::zero() || !CanMove()) {
    m_MoveDirection = engine::Vector3::zero();
    m_Rotation = transform()->rotation();
    if (animator) animator->StopMove();
    return;
  }
  const engine::Vector3 direction = inMoveDeltaVector.normalized();
  m_MoveDirection = engine::Vector3{direction.x, 0, direction.z};
  FaceTo(m_MoveDirection);
  // During a skill the direction and facing still change, but the run animation is not started
  // over the skill's own.
  const bool casting = CharacterSkillControl && CharacterSkillControl->IsSkillUsing();
  if (animator && !casting) animator->Move();
}

void CharacterControl::ResetSpeed() {
  if (CharacterData)
    CharacterSpeed =
        NowWalkType != EWalkType::WalkType_None ? CharacterData->Attr.Walk_Speed() : CharacterData->Attr.SPEED();
  ProcessAnimationSpeed();
}

void CharacterControl::SetWalkType(EWalkType inWalkType) {
  NowWalkType = inWalkType;
  if (inWalkType == EWalkType::WalkType_None) {
    ResetSpeed();
    return;
  }
  if (CharacterData) CharacterSpeed = CharacterData->Attr.Walk_Speed();
  ProcessAnimationSpeed();
}

void CharacterControl::SetNowSpeed(float inSpeed) {
  CharacterSpeed = inSpeed;
  ProcessAnimationSpeed();
}

void CharacterControl::SetMissileBindSpeed(float inSpeed) {
  MissileBindSpeed = inSpeed;
  ProcessAnimationSpeed();
}

float CharacterControl::GetNowSpeed() {
  ::CharacterAnimatorControl* animator = CharacterAnimatorControl();
  if (!animator || !CanMove()) return 0.0f;
  const float speed = CharacterSpeed + MissileBindSpeed;
  // A slowing bind can outweigh the base speed: 5 + -7 gives 0, not a walk backwards.
  if (speed < 0.0f) return 0.0f;
  float transitionSpeed = 0.0f;
  // While the animator reports a transition speed, it replaces the computed one, ahead of the
  // halving for skills that allow movement.
  if (animator->GetMoveTransitionSpeed(transitionSpeed)) return transitionSpeed;
  if (::CharacterSkillControl* skills = CharacterSkillControl.get();
      skills && skills->IsSkillUsing() && skills->NowSkillStaticData && skills->NowSkillStaticData->CanMove())
    return 0.5f * speed;
  // A body standing still in its animation does not slide.
  if (animator->IsInWalkMoveState()) return speed;
  return 0.0f;
}

void CharacterControl::ProcessAnimationSpeed() {
  const CharacterStaticData* row = OwnRow();
  if (!CharacterData || !row) return;
  // A miss reads as an empty row, which has no ID.
  const AttributeStaticData& base = row->AttributeStaticData();
  if (base.ID.empty()) return;
  // The row's own speed: buffs that raise the speed play the run faster.
  const float tableSpeed = base.SPEED;
  // With a table speed of 4, a CharacterSpeed of 5 and a bind of 1, the run plays at 1.5 times its
  // rate. A table speed of 0 falls back to 1 to avoid the division.
  const float ratio = tableSpeed == 0.0f ? 1.0f : (CharacterSpeed + MissileBindSpeed) / tableSpeed;
  if (::CharacterAnimatorControl* animator = CharacterAnimatorControl()) {
    animator->SetRunMotionSpeed(ratio);
    animator->SetAttackSpeed(CharacterData->Attr.ATK_SPEED());
  }
}

void CharacterControl::Rotation(engine::Quaternion inRotation, bool Forced) {
  if (IsSubCharacter()) return;
  // The goal is stored before the death check, so m_Rotation can differ from the body of a dead
  // character. A forced turn snaps and does not ask CanMove.
  m_Rotation = inRotation;
  if (IsDead()) return;
  engine::Transform* body = transform();
  if (Forced) {
    body->SetRotation(m_Rotation);
    return;
  }
  if (!CanMove() || body->rotation() == m_Rotation) return;
  // Turn receives true when the present yaw exceeds the goal by more than 180: 350 to 10 gives 340
  // and true, 10 to 350 gives -340 and false.
  if (IsRotationMotion) {
    const float a = Yaw(body->rotation());
    const float b = Yaw(m_Rotation);
    // Not wrapped: turning from 350 to 10 degrees counts as 340.
    if (std::fabs(a - b) > MiscSetting::Instance().MonsterRotationMotionAngle)
      if (::CharacterAnimatorControl* animator = CharacterAnimatorControl()) animator->Turn(a - b > 180.0f);
  }
  const float attackSpeed = CharacterData ? CharacterData->Attr.ATK_SPEED() : 1.0f;
  // Attack speed also quickens turning: a frame of 0.02 s, a RotationSpeed of 10 and an attack
  // speed of 1.5 give a blend of 0.3.
  body->SetRotation(LerpRotation(body->rotation(), m_Rotation, engine::Time::deltaTime() * RotationSpeed * attackSpeed));
}

void CharacterControl::FaceTo(engine::Vector3 inDirection) {
  if (inDirection.x == 0.0f && inDirection.z == 0.0f) return;
  Rotation(engine::Quaternion::LookRotation({inDirection.x, 0, inDirection.z}), false);
}

void CharacterControl::FaceToImmediately(engine::Vector3 inDirection) {
  if (inDirection.x == 0.0f && inDirection.z == 0.0f) return;
  Rotation(engine::Quaternion::LookRotation({inDirection.x, 0, inDirection.z}), true);
}

bool CharacterControl::IsSmoothRotationDone() const {
  return std::fabs(Yaw(transform()->rotation()) - Yaw(m_Rotation)) <= 7.0f;
}

engine::Vector3 CharacterControl::AttackDirection(const SkillStaticData* inSkillStaticData) const {
  const BattleStageControl* battle = BattleStageControl::Instance();
  // Characters other than the main player strike where they move. The main player prefers the
  // selected target, then the input direction. The vector toward a target keeps its full flat
  // length and is not normalized.
  if (!battle || battle->MainPlayerControl.get() != this) return m_MoveDirection;
  const CharacterControl* focus = GameCameraControl::GetNowSelect();
  if (focus && !(inSkillStaticData && inSkillStaticData->CancelAutoSelectTarget)) {
    engine::Vector3 toTarget = focus->transform()->position() - transform()->position();
    toTarget.y = 0;
    return toTarget;
  }
  if (const ::UserControl* input = battle->UserControl.get()) return input->GetNowMoveDirection();
  return m_MoveDirection;
}

engine::Vector3 CharacterControl::GetNearTargetVector() const {
  const engine::Vector3 position = transform()->position();
  const engine::Vector3 forward = m_Rotation * engine::Vector3::forward();
  // Distances are taken from a point 1.2 ahead, which favours enemies in front: facing +z, one at
  // z = 3 is 1.8 away and beats one at z = -2, which is 3.2 away. The returned vector still starts
  // at the body.
  const engine::Vector3 center = position + forward * 1.2f;
  const BattleStageControl* battle = BattleStageControl::Instance();
  if (!battle) return forward;
  const float reach = MiscSetting::Instance().GetSqrAutoAimDistance();
  const CharacterControl* nearest = nullptr;
  float nearestDistance = 0.0f;
  for (const auto& [name, entry] : battle->CharacterMap) {
    const CharacterControl* other = entry.get();
    if (!other || !other->gameObject()->activeInHierarchy() || other->IsDead() || other->Camp == Camp ||
        !other->IsVisible)
      continue;
    // Both sides of the comparison are squared, so reach must stay a squared distance.
    const float distance = (other->transform()->position() - center).sqrMagnitude();
    if (distance > reach) continue;
    if (!nearest || distance < nearestDistance) {
      nearest = other;
      nearestDistance = distance;
    }
  }
  return nearest ? nearest->transform()->position() - position : forward;
}

void CharacterControl::Charge() {
  if (IsDead()) return;
  ProcessCharge();
}

void CharacterControl::ProcessCharge() {
  engine::Transform* body = transform();
  if (m_MoveDirection == engine::Vector3::zero())
    m_MoveDirection = body->forward();
  else
    body->SetRotation(engine::Quaternion::LookRotation(m_MoveDirection));
  // Body and goal end up equal, so no smooth turn is left over to bend the charge.
  m_Rotation = body->rotation();
}

void CharacterControl::DirectChangePosition(engine::Vector3 inPosition) {
  transform()->SetPosition(inPosition);
  if (GNetCharacter && GNetCharacter->NetMoveCharacter) GNetCharacter->NetMoveCharacter->SyncMoveToServer(true);
}

void CharacterControl::ResetSubCharacter() {
  if (!IsSubCharacter()) return;
  transform()->SetLocalPosition(engine::Vector3::zero());
  transform()->SetLocalRotation(engine::Quaternion::identity());
}

void CharacterControl::MoveBody(engine::Vector3 inMotion) {
  if (engine::CharacterController* mover = MotionController()) mover->Move(inMotion);
}

float CharacterControl::RepulseFriction() const {
  const float friction = CharacterData ? CharacterData->Attr.AttributeStaticData().Friction : 0.0f;
  // A negative _RepulseFriction may cancel the attribute's share but not push the sum below 0.
  return std::max(0.0f, _RepulseFriction + friction);
}

void CharacterControl::ProcessBodyMotion() {
  engine::CharacterController* mover = MotionController();
  if (!mover || !mover->enabled() || IsSubCharacter()) return;
  const float frame = engine::Time::deltaTime();
  ::CharacterDamageControl* damage = CharacterDamageControl.get();
  engine::Vector3 motion;
  if (damage && damage->IsPauseAnimation()) {
    // During a hit pause neither walking, knockback nor falling moves the body; the zero vector
    // makes a finished shake add nothing.
    motion = damage->GetShakeValue(engine::Vector3::zero()) * frame;
  } else {
    const engine::Vector3 forces = damage ? damage->GetAllHitForce(FallAcceleration) : FallAcceleration;
    motion = (m_MoveDirection * GetNowSpeed() + forces) * frame;
  }
  MoveBody(motion);
}
