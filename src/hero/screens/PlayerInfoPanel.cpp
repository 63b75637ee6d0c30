/*
 * Writes a hero's numbers into the labels of the statistics panel, in three formats: cut whole
 * numbers, rates with one decimal and masteries without any. SetData clears the old rows, starts
 * the opening animation, recomputes the fight value on a copy of the hero and then reads the other
 * figures from that same copy. Closing reverses the animation flag and leaves the navigation to
 * the tool bar.
 */
#include "hero/screens/PlayerInfoPanel.h"

#include "foundation/core/EngineHelper.h"
#include "foundation/core/StringFormat.h"
#include "foundation/resources/AssetBundleControl.h"
#include "hero/screens/HeroScreens.h"
#include "lobby/navigation/LobbyToolBar.h"

#include <cstdint>

namespace {

void SetRate(engine::Text* inLabel, float inValue) {
  EngineHelper::SetTextValue(inLabel, StringFormat::Format("{0:0.0}%", inValue * 100.0f));
}

void SetMastery(engine::Text* inLabel, float inValue) {
  EngineHelper::SetTextValue(inLabel, StringFormat::Format("{0:0 }%", inValue * 100.0f));
}

// The cast drops the fraction instead of rounding, so 12.9 shows as "12".
void SetWhole(engine::Text* inLabel, float inValue) {
  EngineHelper::SetTextValue(inLabel, StringFormat::ToString(static_cast<std::int32_t>(inValue)));
}

}  // namespace

void PlayerInfoPanel::Init() {
  if (AttrAnchor) EngineHelper::DestroyAllChild(AttrAnchor.get());
}

void PlayerInfoPanel::SetData(const RoleData* inRoleData) {
  // Comes before the null check, so rows of the previous hero go even when there is no new one.
  Init();
  if (!inRoleData) return;
  if (Animator) Animator->SetBool("InOut", true);
  // The recompute writes the hero's cached numbers; the caller's record
  // stays as it was.
  RoleData hero = *inRoleData;
  // Runs before the reads below because it may change the copy they are taken from.
  const float fightValue = hero.FightValue(HeroScreens::Account(), true);
  EngineHelper::SetTextValue(PlayerName.get(), hero.Name());
  SetWhole(FightValue.get(), fightValue);
  EngineHelper::SetTextValue(Attack.get(), StringFormat::ToString(hero.Attack(nullptr, false)));
  EngineHelper::SetTextValue(Defense.get(), StringFormat::ToString(hero.Defense(nullptr, false)));
  EngineHelper::SetTextValue(HP.get(), StringFormat::ToString(hero.MaxHP(nullptr, false)));
  const AttributeData& attr = hero.CharacterAttribute();
  const AttributeStaticData& raw = attr.AttributeStaticData();
  SetWhole(Str.get(), raw.Strength);
  SetWhole(Agi.get(), raw.Agility);
  SetWhole(Sta.get(), raw.Stamina);
  SetRate(Cri.get(), attr.CRT_RATE());
  SetRate(Cri_Dmg.get(), attr.CRT_DMG_Rate());
  SetRate(Cri_Res.get(), attr.CRT_Resist_Rate());
  SetRate(Vampire.get(), attr.VAMPIRE());
  SetRate(Atk_Speed.get(), attr.ATK_SPEED());
  SetMastery(Light.get(), raw.MASTER_LIGHT);
  SetMastery(Dark.get(), raw.MASTER_DARK);
  SetMastery(Fire.get(), raw.MASTER_FIRE);
  SetMastery(Water.get(), raw.MASTER_WATER);
  SetMastery(Wind.get(), raw.MASTER_WIND);
  SetMastery(Thunder.get(), raw.MASTER_THUNDER);
  AssetBundleControl::ResetFont(gameObject());
}

// Clears the flag that SetData sets, then asks the tool bar to go back. Without a tool bar only
// the animation flag changes.
void PlayerInfoPanel::OnCancel() {
  if (Animator) Animator->SetBool("InOut", false);
  if (LobbyToolBar* bar = LobbyToolBar::Instance()) bar->OnBack();
}

void PlayerInfoAttrItem::SetData(const std::string& inAttrName, const std::string& inAttrValue) {
  EngineHelper::SetTextValue(AttrName.get(), inAttrName);
  EngineHelper::SetTextValue(AttrValue.get(), inAttrValue);
  AssetBundleControl::ResetFont(gameObject());
}
