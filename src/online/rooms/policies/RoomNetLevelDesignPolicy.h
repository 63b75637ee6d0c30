#pragma once

#include "battle/scene/LevelDesignPolicy.h"

class LevelDesignControl;

// The level flow of a room battle: the level reports how it ended to the
// room's battle policy and decides nothing itself; the room ends the battle.
// The policy asked is the running room's at the moment of the call; without
// one nothing happens.
class RoomNetLevelDesignPolicy : public LevelDesignPolicy {
 public:
  using LevelDesignPolicy::LevelDesignPolicy;

  void OnTimeUp() override;
  void OnPlayerDead() override;
  // The fail type stays here.
  void OnWaveFail(MissionComplateType inFailType) override;
  void OnWaveCompleted() override;
};
