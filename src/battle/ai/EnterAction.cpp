/*
 * Starts the entrance motion, sends the entrance command when the character has a network side,
 * then holds the action for Time seconds.
 */
#include "battle/ai/EnterAction.h"

#include "battle/ai/FSMAIControl.h"
#include "battle/characters/CharacterAnimatorControl.h"
#include "battle/characters/CharacterControl.h"
#include "battle/characters/GNetCharacter.h"

void EnterAction::StartAction(FSMAIControl& inAI) { inAI.CoroutineManager->StartCoroutine(Process(inAI)); }

CoroutineTask EnterAction::Process(FSMAIControl& inAI) {
  if (CharacterControl* self = inAI.OperateCharacter.get()) {
    if (::CharacterAnimatorControl* animator = self->CharacterAnimatorControl()) animator->Enter();
    ::GNetCharacter* net = self->GNetCharacter.get();
    // An empty std::function throws when called, so the hook is tested along with the network
    // objects.
    if (net && net->NetSkillCharacter && Services.CmdEnterMotion) Services.CmdEnterMotion(*net->NetSkillCharacter);
  }
  co_yield WaitForTime(Time);
  inAI.EndAction();
}
