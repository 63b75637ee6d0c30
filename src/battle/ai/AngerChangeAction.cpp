/*
 * Swaps the character's materials if there is one, and ends the action either way.
 */
#include "battle/ai/AngerChangeAction.h"

#include "battle/ai/FSMAIControl.h"
#include "battle/characters/CharacterControl.h"

void AngerChangeAction::StartAction(FSMAIControl& inAI) {
  if (CharacterControl* character = inAI.OperateCharacter.get()) character->ChangeMaterialsBySetting();
  inAI.EndAction();
}
