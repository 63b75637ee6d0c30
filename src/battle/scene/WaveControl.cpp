#include "battle/scene/WaveControl.h"

#include "battle/characters/CharacterControl.h"

void WaveControl::OnCharacterDead(CharacterControl* inCharacter) { DeadCharacters.emplace_back(inCharacter); }
