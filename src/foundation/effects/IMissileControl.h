#pragma once

#include "engine/core/Object.h"

#include <vector>

class EffectControl;

// A missile template's component as the effects see it: the list its
// explosion effects go back to between uses. The battle's MissileControl
// implements it, and must be a component for the template cache and the
// effects to find and hold it.
class IMissileControl {
 public:
  virtual ~IMissileControl() = default;

  // The explosion effects of this missile template waiting for reuse;
  // teardown appends, the missile takes the last entry first
  // (EffectControl::TakeFromCache skips those destroyed meanwhile).
  virtual std::vector<engine::Ref<EffectControl>>& GetCacheExplosionEffects() = 0;
};
