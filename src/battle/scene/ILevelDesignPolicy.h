#pragma once

#include "battle/model/MissionComplateType.h"

// What a kind of battle does with the four ways a level can end. The level
// design hands each ending to its policy only while the battle runs; the
// policy ends the level (LevelDesignControl::SetEndGame) and leads on to the
// screens and requests of its kind of battle.
class ILevelDesignPolicy {
 public:
  virtual ~ILevelDesignPolicy() = default;
  virtual void OnTimeUp() = 0;
  virtual void OnPlayerDead() = 0;
  virtual void OnWaveFail(MissionComplateType inFailType) = 0;
  virtual void OnWaveCompleted() = 0;
};
