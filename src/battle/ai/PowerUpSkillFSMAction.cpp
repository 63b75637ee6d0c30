#include "battle/ai/PowerUpSkillFSMAction.h"

#include "battle/ai/FSMAIControl.h"
#include "battle/characters/CharacterControl.h"
#include "battle/characters/CharacterSkillControl.h"
#include "engine/runtime/Time.h"

bool PowerUpSkillFSMAction::Attack(CharacterControl& inCharacter) {
  return inCharacter.CharacterSkillControl && inCharacter.CharacterSkillControl->StartPowerUpSkill();
}

void PowerUpSkillFSMAction::StartAction(FSMAIControl& inAI) { inAI.CoroutineManager->StartCoroutine(Process(inAI)); }

CoroutineTask PowerUpSkillFSMAction::Process(FSMAIControl& inAI) {
  float elapsed = 0;
  while (true) {
    CharacterControl* character = inAI.OperateCharacter.get();
    if (!character) break;
    if (Attack(*character)) {
      co_yield WaitForTime(0);
      break;
    }
    co_yield WaitForTime(0.1f);
    // Frame time, not the time waited.
    elapsed += engine::Time::deltaTime();
    if (elapsed > TimeOut || !inAI.Target()) break;
  }
  inAI.EndAction();
}
