/*
 * Deals the character damage equal to its MAX_HP through CharacterDamageControl, then ends the
 * action a tick later. A character that is absent, already dead or lacking damage control or data
 * is skipped, and the action still ends.
 */
#include "battle/ai/DeadAction.h"

#include "battle/ai/FSMAIControl.h"
#include "battle/characters/CharacterControl.h"
#include "battle/characters/CharacterDamageControl.h"
#include "battle/model/DamageInfo.h"

#include <memory>

void DeadAction::StartAction(FSMAIControl& inAI) { inAI.CoroutineManager->StartCoroutine(Process(inAI)); }

CoroutineTask DeadAction::Process(FSMAIControl& inAI) {
  CharacterControl* self = inAI.OperateCharacter.get();
  if (self && !self->IsDead() && self->CharacterDamageControl && self->CharacterData) {
    auto damage = std::make_shared<DamageInfo>();
    damage->Damage = self->CharacterData->Attr.MAX_HP();
    self->CharacterDamageControl->DirectDamage(damage, false);
  }
  co_yield nullptr;
  inAI.EndAction();
}
