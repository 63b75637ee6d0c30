#pragma once

#include "engine/core/Math.h"

#include <functional>
#include <string>

class EffectControl;

// The battle scene root as the effects see it: effect templates by name and
// the battle camera's shake. The battle's BattleStageControl implements it and
// the game's install sequence hands it out (EffectServices::BattleStage) while
// a battle scene is loaded.
class IBattleStageControl {
 public:
  virtual ~IBattleStageControl() = default;

  // BattleStageControl.GetEffectPrefab: the effect template `inName` of the
  // folder, from the scene's template cache, or none. Answers exactly once,
  // possibly before the call returns.
  virtual void GetEffectPrefab(const std::string& inResourcesPath, const std::string& inName,
                               std::function<void(EffectControl*)> inCallback) = 0;
  // The battle camera (GameCameraControl) exists.
  virtual bool HasGameCamera() const = 0;
  // GameCameraControl.StartShake of the battle camera; nothing without one.
  virtual void StartShake(engine::Vector3 vector, float frequency, float shakePeriod) = 0;
};
