#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <boost/describe.hpp>

#include <string_view>

// A chase camera for authored scenes: it stays Length behind and Height
// above a pivot TargetOffset over the main player and swings smoothly with
// the player's facing.
//
// Placed by authoring; no code creates it. Does nothing without a battle
// root and its main player. Main thread only.
class FollowCameraControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "FollowCameraControl";

  float Length = 15;
  float Height = 3;
  float TargetOffset = 2;
  // Smoothing of the swing, per second.
  float RSpeed = 4.5f;
  // The smoothed facing and the player's.
  engine::Quaternion NowQuaternion;
  engine::Quaternion TargetQuaternion;
  engine::Vector3 m_TempSpeed;

 protected:
  void LateUpdate() override;
};
BOOST_DESCRIBE_STRUCT(FollowCameraControl, (engine::Behaviour), (Length, Height, TargetOffset, RSpeed))
