#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

class CharacterControl;
class DamageInfo;

// One running push on one combatant, made when a hit's pause is over and
// kept in its CharacterDamageControl's list until its time runs out. A push
// slows down by the combatant's knock-back friction; an attraction pulls the
// body towards a fixed point at a fixed speed instead.
//
// Main thread only.
class HitForceData {
 public:
  // Seconds left and 1 / the push time of a push without a missile.
  static constexpr float kDefaultTime = 0.5f;
  static constexpr float kDefaultTimeRate = 0.2f;

  // Takes the record's HitForce, and the push time and the attraction from
  // its missile when it has one.
  HitForceData(::CharacterControl* inCharacter, const DamageInfo& inDamageInfo);

  // The push velocity now; for an attraction the point pulled towards.
  engine::Vector3 HitForce;
  float NowTime = kDefaultTime;
  float RepulseTimeRate = kDefaultTimeRate;
  bool IsAttract = false;
  // The pull speed of an attraction.
  float AttractForce = 0;
  engine::Ref<::CharacterControl> CharacterControl;

  // Counts the frame's time off.
  void Update();
  bool IsOver() const { return NowTime <= 0; }
  // The velocity this frame. A push decays in place on every call, so the
  // body motion calls it once per frame.
  engine::Vector3 GetForce();
};
