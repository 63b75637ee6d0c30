/*
 * Predicts a walker's position from its last move update and bends a copy's heading towards that
 * prediction. SetSyncInfo stores the update that the other two methods calculate from.
 */
#include "online/model/SmoothMoveHelper.h"

namespace {

// A zero vector has no direction, so it stays zero and a standing character's prediction does not
// move.
engine::Vector3 Unit(engine::Vector3 inVector) {
  return inVector.sqrMagnitude() > 0.0f ? inVector.normalized() : engine::Vector3::zero();
}

}  // namespace

void SmoothMoveHelper::SetSyncInfo(float inSpeed, engine::Vector3 inPosition, engine::Vector3 inDirection,
                                   float inNow) {
  Speed = inSpeed;
  BeginPosition = inPosition;
  Direction = Unit(inDirection);
  BeginTime = inNow;
}

engine::Vector3 SmoothMoveHelper::NowPosition(float inNow) const {
  return BeginPosition + Direction * ((inNow - BeginTime) * Speed);
}

engine::Vector3 SmoothMoveHelper::GetNewDirection(engine::Vector3 inPosition, engine::Vector3 inDirection,
                                                  float inNow) const {
  const engine::Vector3 toTarget = NowPosition(inNow) - inPosition;
  if (toTarget.sqrMagnitude() < kNearSquared) return inDirection;
  // The offset is not normalised, so a larger gap outweighs the unit heading more strongly.
  return Unit(Unit(inDirection) + toTarget);
}
