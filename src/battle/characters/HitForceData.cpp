/*
 * Turns a landed hit into a velocity for the body: the constructor copies the push and its
 * missile's values, Update runs the time down and GetForce gives the frame's velocity.
 */
#include "battle/characters/HitForceData.h"

#include "battle/characters/CharacterControl.h"
#include "battle/characters/MissileControl.h"
#include "battle/model/DamageInfo.h"
#include "engine/runtime/Time.h"
#include "foundation/core/MathHelper.h"

#include <algorithm>

HitForceData::HitForceData(::CharacterControl* inCharacter, const DamageInfo& inDamageInfo)
    : HitForce(inDamageInfo.HitForce), CharacterControl(inCharacter) {
  const auto* missile = dynamic_cast<const MissileControl*>(inDamageInfo.SourceMissile().get());
  if (!missile) return;
  NowTime = missile->RepulseTime;
  RepulseTimeRate = 1.0f / MathHelper::NotZero(missile->RepulseTime);
  IsAttract = missile->IsAttract;
  const float friction = inCharacter ? inCharacter->RepulseFriction() : 0.0f;
  // Friction is taken off once here because GetForce does not slow a pull: force 5 against
  // friction 2 pulls at 3, and friction 7 gives 0, not a push away.
  AttractForce = std::max(0.0f, missile->RepulseForce - friction);
}

void HitForceData::Update() { NowTime -= engine::Time::deltaTime(); }

engine::Vector3 HitForceData::GetForce() {
  const ::CharacterControl* character = CharacterControl.get();
  if (IsAttract) {
    if (!character) return engine::Vector3::zero();
    return (HitForce - character->transform()->position()).normalized() * AttractForce;
  }
  const float friction = character ? character->RepulseFriction() : 0.0f;
  // At 0.02 s, friction 5 and a push time of 0.5 s the share is 0.02 * 5 * 2 = 0.2, so a push of
  // 10 becomes 8.
  HitForce = engine::Vector3::Lerp(HitForce, engine::Vector3::zero(),
                                   engine::Time::deltaTime() * friction * RepulseTimeRate);
  return HitForce;
}
