#include "battle/characters/GNetCharacter.h"

#include "battle/characters/CharacterControl.h"

bool GNetCharacter::CheckReviveProcess() {
  ::CharacterControl* character = CharacterControl.get();
  return BattlePolicy && character && BattlePolicy->CheckReviveProcess(*character);
}
