#include "battle/ai/FSMAIControl.h"

#include "battle/characters/CharacterControl.h"

bool FSMAIControl::StartAI() {
  ::CharacterControl* character = GetComponentInChildren<::CharacterControl>(true);
  if (!character) return false;
  CharacterControl = character;
  character->FSMAIControl = this;
  return true;
}

bool FSMAIControl::ProcessTransfer() { return false; }
