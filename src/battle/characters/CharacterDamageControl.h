#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "foundation/effects/EffectControl.h"
#include "foundation/effects/ICharacterControl.h"

#include <boost/describe.hpp>

#include <map>
#include <string>
#include <string_view>
#include <vector>

class CharacterControl;

// The component of every combatant that takes hits. CharacterControl::Init
// adds it when the template has none and calls Init. So far it keeps the
// hit-pause clock, the effect caches the effects return to, and the motion
// the body adds each frame; the hits themselves, knockback, the pause shake
// and the kill bookkeeping come with the hit chain.
//
// Main thread only.
class CharacterDamageControl : public engine::Behaviour, public ICharacterDamageControl {
 public:
  static constexpr std::string_view kTypeName = "CharacterDamageControl";

  CharacterDamageControl() = default;
  // A copy starts with empty caches and no owner.
  CharacterDamageControl(const CharacterDamageControl& other)
      : Behaviour(other), IsHitEffectOnMissle(other.IsHitEffectOnMissle) {}

  // The game time at which the current hit pause ends.
  float PauseAnimationOverTime = 0;
  engine::Ref<::CharacterControl> CharacterControl;
  // Set in the template: hit effects appear at the missile.
  bool IsHitEffectOnMissle = false;
  std::vector<engine::Ref<EffectControl>> CacheHitEffects;
  std::map<std::string, engine::Ref<EffectControl>> CacheCollectSkillEffectMap;
  // Every attacker whose hit was applied since Init, each once.
  std::vector<engine::Ref<::CharacterControl>> JoinKillCharacters;

  // Forgets the attackers, stops the component's tasks and finds the owner.
  virtual void Init();

  // The game time has not passed the end of the hit pause.
  bool IsPauseAnimation() const;
  // The pause-shake offset while a struck body shakes, else the fall vector
  // unchanged.
  engine::Vector3 GetShakeValue(engine::Vector3 inFallVector) const;
  // The running knockbacks summed, plus GetShakeValue of the fall vector.
  engine::Vector3 GetAllHitForce(engine::Vector3 inFallVector) const;

  std::vector<engine::Ref<EffectControl>>& GetCacheHitEffects() override { return CacheHitEffects; }
  std::map<std::string, engine::Ref<EffectControl>>& GetCacheCollectSkillEffectMap() override {
    return CacheCollectSkillEffectMap;
  }

 protected:
  void OnDestroy() override;
};
BOOST_DESCRIBE_STRUCT(CharacterDamageControl, (engine::Behaviour), (IsHitEffectOnMissle))
