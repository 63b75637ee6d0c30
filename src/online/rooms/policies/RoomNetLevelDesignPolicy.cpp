/*
 * Reduces a level's endings to one yes or no for the current room's battle policy: time-up and
 * death pass through the wave failure and report false, a completed wave reports true.
 */
#include "online/rooms/policies/RoomNetLevelDesignPolicy.h"

#include "battle/characters/GNetCharacter.h"

void RoomNetLevelDesignPolicy::OnTimeUp() { OnWaveFail(MissionComplateType::Fail_Timeout); }

void RoomNetLevelDesignPolicy::OnPlayerDead() { OnWaveFail(MissionComplateType::Fail_Dead); }

void RoomNetLevelDesignPolicy::OnWaveFail(MissionComplateType /*inFailType*/) {
  if (RoomBattlePolicy* policy = GNetCharacter::BattlePolicy()) policy->OnLevelOver(false);
}

void RoomNetLevelDesignPolicy::OnWaveCompleted() {
  if (RoomBattlePolicy* policy = GNetCharacter::BattlePolicy()) policy->OnLevelOver(true);
}
