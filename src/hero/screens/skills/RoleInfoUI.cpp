/*
 * Draws a hero's attributes into lists of name and value rows laid out in a template. A shared
 * function fills the attack and defence rows and is also used by the top-class preview, so both
 * views format them alike. The hub view computes an attribute set from the hero's stored numbers,
 * passes it to that function, then adds masteries, resistances, summary values and pictures.
 * Missing rows are passed over, so a template may hold fewer of them.
 */
#include "hero/screens/skills/RoleInfoUI.h"

#include "app/MiscSetting.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/StringFormat.h"
#include "hero/model/AttributeData.h"
#include "hero/model/CharacterStaticData.h"
#include "hero/screens/training/AttrItem.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "tables/LocalizationText.h"

#include <array>
#include <utility>

namespace {

// The index is the row's place in the template. The bounds test comes before the element test, so
// a short or empty list is never read past its end.
void Row(const std::vector<engine::Ref<AttrItem>>& inList, size_t inIndex, std::string_view inKey,
         const std::string& inValue) {
  if (inIndex < inList.size() && inList[inIndex]) inList[inIndex]->SetData(LocalizationText::Get(inKey), inValue);
}

std::string TwoDecimals(float inValue) { return StringFormat::ToString(StringFormat::MakeArg(inValue), "#0.00"); }

}  // namespace

namespace RoleAttributeRows {

// The rate is a fraction: 0.5 becomes 50 and reads "50.0%".
std::string Percent(float inRate) {
  return StringFormat::ToString(StringFormat::MakeArg(inRate * 100.0f), "#0.0") + "%";
}

void Fill(const std::vector<engine::Ref<AttrItem>>& inAttack, const std::vector<engine::Ref<AttrItem>>& inDefence,
          const AttributeData& inAttrs) {
  Row(inAttack, 0, "UI_Attribute_ATTACK", StringFormat::ToString(inAttrs.ATTACK()));
  Row(inAttack, 1, "UI_Attribute_CRT_RATE", Percent(inAttrs.CRT_RATE()));
  Row(inAttack, 2, "UI_Attribute_CRT_DMG_Rate", Percent(inAttrs.CRT_DMG_Rate()));
  Row(inAttack, 3, "UI_Attribute_ATK_SPEED", TwoDecimals(inAttrs.ATK_SPEED()));
  Row(inDefence, 0, "UI_Attribute_MAX_HP", StringFormat::ToString(inAttrs.MAX_HP()));
  Row(inDefence, 1, "UI_Attribute_DEFENSE", StringFormat::ToString(inAttrs.DEFENSE()));
  Row(inDefence, 2, "UI_Attribute_CRT_Resist_Rate", Percent(inAttrs.CRT_Resist_Rate()));
  Row(inDefence, 3, "UI_Attribute_SPEED", TwoDecimals(inAttrs.SPEED()));
}

}  // namespace RoleAttributeRows

void RoleInfoUI::SetData(const RoleData& inRole) {
  ShownRoleID = inRole.StaticID;
  // The calls below are made on this local copy, not on the caller's object.
  RoleData role = inRole;
  const AttributeStaticData& stored = role.CharacterAttribute().AttributeStaticData();
  AttributeData attrs;
  // attrs feeds both the shared rows and the defensive value further down, so it has to be
  // computed before either.
  attrs.CalculateAttr(stored, 1.0f);
  RoleAttributeRows::Fill(AttackList, DefenceList, attrs);
  // Thunder is not among the five here, unlike in the full attribute sheet.
  const std::array<std::pair<const char*, float>, 5> masteries{{{"UI_Attribute_MASTER_LIGHT", stored.MASTER_LIGHT},
                                                                {"UI_Attribute_MASTER_DARK", stored.MASTER_DARK},
                                                                {"UI_Attribute_MASTER_FIRE", stored.MASTER_FIRE},
                                                                {"UI_Attribute_MASTER_WATER", stored.MASTER_WATER},
                                                                {"UI_Attribute_MASTER_WIND", stored.MASTER_WIND}}};
  // Same element order as the masteries: the loop below uses one index for both arrays, so row i
  // of each list shows the same element. Reordering one array alone would break that pairing.
  const std::array<std::pair<const char*, float>, 5> resists{{{"UI_Attribute_RESIST_LIGHT", stored.RESIST_LIGHT},
                                                              {"UI_Attribute_RESIST_DARK", stored.RESIST_DARK},
                                                              {"UI_Attribute_RESIST_FIRE", stored.RESIST_FIRE},
                                                              {"UI_Attribute_RESIST_WATER", stored.RESIST_WATER},
                                                              {"UI_Attribute_RESIST_WIND", stored.RESIST_WIND}}};
  for (size_t i = 0; i < masteries.size(); ++i) {
    Row(AttackMagicList, i, masteries[i].first, RoleAttributeRows::Percent(masteries[i].second));
    Row(DefenceAttackList, i, resists[i].first, RoleAttributeRows::Percent(resists[i].second));
  }
  // The fight value is asked of the hero, the defensive value of the attributes computed above.
  EngineHelper::SetTextValue(AttackValueText.get(), StringFormat::ToString(role.FightValue(nullptr, false)));
  EngineHelper::SetTextValue(AliveValueText.get(), StringFormat::ToString(attrs.AliveValue()));
  EngineHelper::SetTextValue(RoleName.get(), role.Name());
  const CharacterStaticData* row = role.CharacterStaticData();
  // Only the two pictures need the character row; without it the texts and rows are already drawn
  // and the old pictures stay.
  if (!row) return;
  if (RoleImage) ItemIconControl::GetIconSrpite(row->Icon, RoleImage.get(), nullptr);
  if (Element) ItemIconControl::GetIconSrpite(MiscSetting::Instance().GetElementIcon(row->Element), Element.get(), nullptr);
}
