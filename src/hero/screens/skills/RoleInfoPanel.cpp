/*
 * Turns a hero into two parallel texts, one of localized attribute names and one of values.
 * Setting the hero stores a copy and draws at once; drawing asks that copy for its character data
 * under the signed-in account and formats the result through a static function that needs no
 * panel. Drawing again later uses the stored hero, but computes its numbers anew.
 */
#include "hero/screens/skills/RoleInfoPanel.h"

#include "foundation/core/EngineHelper.h"
#include "foundation/core/StringFormat.h"
#include "foundation/resources/AssetBundleControl.h"
#include "hero/model/AttributeData.h"
#include "hero/model/CharacterData.h"
#include "hero/screens/HeroScreens.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "startup/model/AccountData.h"
#include "tables/LocalizationText.h"

#include <utility>
#include <vector>

namespace {

// "{0:0.00}%" of the sheet: the value in per cent with two decimals.
std::string Percent(float inRate) {
  // The rate is a fraction, so 0.125 becomes 12.5 and reads "12.50%". The hero hub's rows use one
  // decimal instead, through RoleAttributeRows::Percent.
  return StringFormat::ToString(StringFormat::MakeArg(inRate * 100.0f), "0.00") + "%";
}

}  // namespace

std::pair<std::string, std::string> RoleInfoPanel::SheetText(const AttributeData& inAttr) {
  const AttributeStaticData& stored = inAttr.AttributeStaticData();
  // The order here is the order of the lines on screen, and the tests read rows by position: 3 is
  // the critical rate, 10 fire mastery, 23 skill-up. Skill-up is already text in the table, so its
  // plus sign is joined on as a string, not computed.
  const std::vector<std::pair<const char*, std::string>> rows{
      {"UI_Attribute_MAX_HP", StringFormat::ToString(inAttr.MAX_HP())},
      {"UI_Attribute_SPEED", StringFormat::ToString(StringFormat::MakeArg(inAttr.SPEED()), "0.00")},
      {"UI_Attribute_ATTACK", StringFormat::ToString(inAttr.ATTACK())},
      {"UI_Attribute_CRT_RATE", Percent(inAttr.CRT_RATE())},
      {"UI_Attribute_CRT_DMG_Rate", Percent(inAttr.CRT_DMG_Rate())},
      {"UI_Attribute_CRT_Resist_Rate", Percent(inAttr.CRT_Resist_Rate())},
      {"UI_Attribute_DEFENSE", StringFormat::ToString(inAttr.DEFENSE())},
      {"UI_Attribute_ATK_SPEED", Percent(stored.ATK_SPEED)},
      {"UI_Attribute_MASTER_PHYSICAL", Percent(stored.MASTER_PHYSICAL)},
      {"UI_Attribute_MASTER_DARK", Percent(stored.MASTER_DARK)},
      {"UI_Attribute_MASTER_FIRE", Percent(stored.MASTER_FIRE)},
      {"UI_Attribute_MASTER_LIGHT", Percent(stored.MASTER_LIGHT)},
      {"UI_Attribute_MASTER_WATER", Percent(stored.MASTER_WATER)},
      {"UI_Attribute_MASTER_THUNDER", Percent(stored.MASTER_THUNDER)},
      {"UI_Attribute_MASTER_WIND", Percent(stored.MASTER_WIND)},
      {"UI_Attribute_RESIST_DARK", Percent(stored.RESIST_DARK)},
      {"UI_Attribute_RESIST_FIRE", Percent(stored.RESIST_FIRE)},
      {"UI_Attribute_RESIST_LIGHT", Percent(stored.RESIST_LIGHT)},
      {"UI_Attribute_RESIST_WATER", Percent(stored.RESIST_WATER)},
      {"UI_Attribute_RESIST_THUNDER", Percent(stored.RESIST_THUNDER)},
      {"UI_Attribute_RESIST_WIND", Percent(stored.RESIST_WIND)},
      {"UI_Attribute_HP_RECOVER", StringFormat::ToString(inAttr.HP_RECOVER())},
      {"UI_Attribute_VAMPIRE", Percent(inAttr.VAMPIRE())},
      {"UI_Attribute_SKILLUP", "+" + stored.SKILLUP},
      {"UI_Attribute_WEIGHT", StringFormat::ToString(inAttr.WEIGHT())},
  };
  std::string names;
  std::string values;
  // Both texts grow in the same pass with one line break per row, which keeps name and value level
  // with each other. A row added to only one of them would shift all that follow.
  for (const auto& [key, value] : rows) {
    names += LocalizationText::Get(key) + "\n";
    values += value + "\n";
  }
  return {std::move(names), std::move(values)};
}

void RoleInfoPanel::SetRoleData(const ::RoleData& inRoleData) {
  _RoleData = inRoleData;
  DisplayAttribute();
  AssetBundleControl::ResetFont(gameObject());
}

void RoleInfoPanel::DisplayAttribute() {
  AccountData* account = HeroScreens::Account();
  // Without a hero or an account the texts keep what they showed before.
  if (!_RoleData || !account) return;
  const std::shared_ptr<CharacterData> sums = _RoleData->CreateCharacterData(*account);
  if (!sums) return;
  // sums stays in scope for the whole call, so the attributes that SheetText reads by reference
  // remain alive.
  auto [names, values] = SheetText(sums->Attr);
  EngineHelper::SetTextValue(Attribute.get(), names);
  EngineHelper::SetTextValue(Value.get(), values);
}

void RoleInfoPanel::OnClose() {
  // Leaves through the tool bar's history and does not close the panel itself; without a tool bar
  // nothing happens.
  if (LobbyToolBar* bar = LobbyToolBar::Instance()) bar->OnBack();
}
