#pragma once

#include "engine/core/Math.h"

// Dead reckoning of one move update: where a character that was at
// BeginPosition at BeginTime, walking along Direction at Speed, stands now.
// Both ends of a room use it, the owner to know what the others predict and
// the copy to know where to go. Times are game seconds, passed in.
class SmoothMoveHelper {
 public:
  // Closer than this (squared) to the prediction, a copy keeps its own
  // direction.
  static constexpr float kNearSquared = 0.5f;

  float Speed = 1.0f;
  engine::Vector3 BeginPosition;
  // Unit length, or zero.
  engine::Vector3 Direction;
  float BeginTime = 0.0f;

  void SetSyncInfo(float inSpeed, engine::Vector3 inPosition, engine::Vector3 inDirection, float inNow);
  engine::Vector3 NowPosition(float inNow) const;
  // The direction that takes a body at inPosition, heading along
  // inDirection, back onto the prediction: unchanged when it is near, else
  // the normalised sum of the heading and the way to the prediction.
  engine::Vector3 GetNewDirection(engine::Vector3 inPosition, engine::Vector3 inDirection, float inNow) const;
};
