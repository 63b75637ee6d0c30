#include "battle/hud/BattleHUDControl.h"

#include "battle/characters/CharacterControl.h"
#include "battle/scene/BattleStageControl.h"
#include "engine/core/GameObject.h"

#include <algorithm>

void BattleHUDControl::OnCharacterDestory(CharacterControl* inCharacter) {
  if (!inCharacter) return;
  std::erase_if(BloodList, [inCharacter](const engine::Ref<BloodControl>& bar) {
    return !bar || bar->TargetCharacter.get() == inCharacter || bar.get() == inCharacter->BloodUI.get();
  });
}

void BattleHUDControl::OnShowHitValue(const DamageInfo& inInfo, CharacterControl* inCharacter) {
  const int64_t shown = inInfo.DisplayDamage();
  ShownHitValues.push_back({shown < 0 ? -shown : shown, inInfo.IsBUFF, inInfo.IsCriticalHit, {}, inCharacter});
}

void BattleHUDControl::OnShowHitText(const std::string& inText, CharacterControl* inCharacter) {
  ShownHitTexts.push_back({0, false, false, inText, inCharacter});
}

void BattleHUDControl::ProcessChangeControlPlayer() {
  ++ChangeControlPlayerCount;
  if (BattleStageControl* battle = BattleStageControl::Instance()) battle->ChangeControlPlayer();
}

void BattleHUDControl::InitHUD() { gameObject()->SetActive(true); }

engine::Task BattleHUDControl::InitHUDSetting() { co_return; }

bool BattleHUDControl::Visiable() const { return gameObject()->activeSelf(); }

void BattleHUDControl::set_Visiable(bool value) { gameObject()->SetActive(value); }
