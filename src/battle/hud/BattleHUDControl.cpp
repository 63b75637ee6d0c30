#include "battle/hud/BattleHUDControl.h"

#include "battle/characters/CharacterControl.h"

#include <algorithm>

void BattleHUDControl::OnCharacterDestory(CharacterControl* inCharacter) {
  if (!inCharacter) return;
  std::erase_if(BloodList, [inCharacter](const engine::Ref<BloodControl>& bar) {
    return !bar || bar->TargetCharacter.get() == inCharacter || bar.get() == inCharacter->BloodUI.get();
  });
}
