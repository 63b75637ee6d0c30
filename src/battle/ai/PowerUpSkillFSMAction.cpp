/*
 * Casts the power-up skill through RetryCast, which gets Attack as the attempt and TimeOut as the
 * limit; a character without skill control counts as a refused attempt.
 */
#include "battle/ai/PowerUpSkillFSMAction.h"

#include "battle/ai/FSMAIControl.h"
#include "battle/characters/CharacterControl.h"
#include "battle/characters/CharacterSkillControl.h"

bool PowerUpSkillFSMAction::Attack(CharacterControl& inCharacter) {
  return inCharacter.CharacterSkillControl && inCharacter.CharacterSkillControl->StartPowerUpSkill();
}

void PowerUpSkillFSMAction::StartAction(FSMAIControl& inAI) { inAI.CoroutineManager->StartCoroutine(Process(inAI)); }

CoroutineTask PowerUpSkillFSMAction::Process(FSMAIControl& inAI) { return RetryCast(inAI, TimeOut, &Attack); }
