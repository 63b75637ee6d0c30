#include "battle/ai/PetSkillFSMAction.h"

#include "battle/ai/FSMAIControl.h"
#include "battle/characters/CharacterControl.h"
#include "battle/characters/PetFollowControl.h"
#include "engine/core/Log.h"
#include "engine/runtime/Time.h"

bool PetSkillFSMAction::Attack(CharacterControl& inCharacter) {
  PetFollowControl* pet = inCharacter.PetControlObject.get();
  return pet && pet->OnPetSkill();
}

void PetSkillFSMAction::StartAction(FSMAIControl& inAI) { inAI.CoroutineManager->StartCoroutine(Process(inAI)); }

CoroutineTask PetSkillFSMAction::Process(FSMAIControl& inAI) {
  float elapsed = 0;
  while (true) {
    CharacterControl* character = inAI.OperateCharacter.get();
    if (!character) break;
    if (!character->PetControlObject) {
      engine::Log::Errorf("[FSMAIControl] {} has no following pet for its pet skill", character->gameObject()->name());
      inAI.EndAction();
      co_return;
    }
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
