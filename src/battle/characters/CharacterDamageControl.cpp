#include "battle/characters/CharacterDamageControl.h"

#include "battle/characters/CharacterControl.h"
#include "engine/runtime/Time.h"

void CharacterDamageControl::Init() {
  JoinKillCharacters.clear();
  StopAllCoroutines();
  CharacterControl = GetComponent<::CharacterControl>();
}

bool CharacterDamageControl::IsPauseAnimation() const { return engine::Time::time() <= PauseAnimationOverTime; }

engine::Vector3 CharacterDamageControl::GetShakeValue(engine::Vector3 inFallVector) const {
  // No body shakes until hits start one.
  return inFallVector;
}

engine::Vector3 CharacterDamageControl::GetAllHitForce(engine::Vector3 inFallVector) const {
  // No knockback runs until hits push the body.
  return GetShakeValue(inFallVector);
}

void CharacterDamageControl::OnDestroy() {
  CacheHitEffects.clear();
  CacheCollectSkillEffectMap.clear();
}
