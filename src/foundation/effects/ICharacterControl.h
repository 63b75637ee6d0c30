#pragma once

#include "engine/core/Object.h"

#include <map>
#include <string>
#include <vector>

class EffectControl;

// A battle character's damage part as the effects see it: where its hit and
// collect-skill effects wait between uses. The battle's CharacterDamageControl
// implements it, and must be a component, since effects hold it across
// frames.
class ICharacterDamageControl {
 public:
  virtual ~ICharacterDamageControl() = default;

  // Copies of the character's hit effect waiting for reuse; teardown
  // appends, CreateHitEffect takes the last entry first.
  virtual std::vector<engine::Ref<EffectControl>>& GetCacheHitEffects() = 0;
  // The one collect-skill effect of each name on the character; entries are
  // never removed, teardown only hides the effect.
  virtual std::map<std::string, engine::Ref<EffectControl>>& GetCacheCollectSkillEffectMap() = 0;
};

// A battle character as the effects see it: its own hit effect, its scales,
// the height of its HP bar and its damage part. The battle's CharacterControl
// implements it, and must be a component: effects find it on their parent and
// are placed at its object.
class ICharacterControl {
 public:
  virtual ~ICharacterControl() = default;

  // HitEffect: the template of the character's hit effect, none without one.
  virtual EffectControl* GetHitEffect() const = 0;
  // ModelScale and ParticleScale (the character's effect scale).
  virtual float GetModelScale() const = 0;
  virtual float GetParticleScale() const = 0;
  // BloodUIHeight: the HP bar's height above the character's origin.
  virtual float GetBloodUIHeight() const = 0;
  // CharacterDamageControl; none when the character has no damage part.
  virtual ICharacterDamageControl* GetCharacterDamageControl() const = 0;
};
