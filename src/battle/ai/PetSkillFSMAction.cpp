/*
 * Casts the skill of the character's following pet: StartAction launches the Process coroutine,
 * which hands RetryCast the Attack attempt, the TimeOut limit and a check that a pet exists.
 */
#include "battle/ai/PetSkillFSMAction.h"

#include "battle/ai/FSMAIControl.h"
#include "battle/characters/CharacterControl.h"
#include "battle/characters/PetFollowControl.h"
#include "engine/core/Log.h"

bool PetSkillFSMAction::Attack(CharacterControl& inCharacter) {
  PetFollowControl* pet = inCharacter.PetControlObject.get();
  // The pet is looked up on every attempt, so one that has gone makes the attempt fail.
  return pet && pet->OnPetSkill();
}

void PetSkillFSMAction::StartAction(FSMAIControl& inAI) { inAI.CoroutineManager->StartCoroutine(Process(inAI)); }

CoroutineTask PetSkillFSMAction::Process(FSMAIControl& inAI) {
  return RetryCast(inAI, TimeOut, &Attack, [](CharacterControl& inCharacter) {
    if (inCharacter.PetControlObject) return true;
    engine::Log::Errorf("[FSMAIControl] {} has no following pet for its pet skill", inCharacter.gameObject()->name());
    return false;
  });
}
