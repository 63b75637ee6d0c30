/*
 * Fills a set entry from the set table, counts the bag's runes of that set, and reports taps with
 * the set ID. The count is taken when SetData runs, so a later change of the account shows only
 * after another call.
 */
#include "items/screens/runes/RuneSetItem.h"

#include "app/GameControl.h"
#include "foundation/core/EngineHelper.h"
#include "items/model/ItemStaticData.h"
#include "items/model/RuneBasicStaticData.h"
#include "items/model/RuneSetStaticData.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "startup/model/AccountData.h"
#include "tables/LocalizationText.h"

void RuneSetItem::SetData(std::string_view inSetID) {
  const RuneSetStaticData* set = RuneSetStaticData::GetStaticData(inSetID);
  if (!set) return;
  // Stored only after the lookup succeeded, and before the counting below, which compares against
  // it.
  SetID = std::string(inSetID);
  ItemIconControl::GetIconSrpite(set->IconFullName(), Icon.get(), nullptr);
  EngineHelper::SetTextValue(Name.get(), set->SetName());
  if (SetInfo) {
    EngineHelper::SetTextValue(
        SetInfo.get(), LocalizationText::GetFormat("UI_Rune_Set2", LocalizationText::Get(set->SetInfo_2)) + "\n" +
                           LocalizationText::GetFormat("UI_Rune_Set4", LocalizationText::Get(set->SetInfo_4)));
  }
  if (!CountObject || !Count) return;
  int count = 0;
  if (const AccountData* account = GameControl::Instance()->AccountData()) {
    for (const ItemData& item : account->Items) {
      const ::ItemStaticData* row = item.ItemStaticData();
      // Worn runes are left out, so the number covers only those free in the bag.
      if (!row || !row->IsRune() || !item.RuneData || !item.EquipRoleID.empty()) continue;
      const RuneBasicStaticData* rune = item.RuneData->RuneStaticData();
      if (rune && rune->SetID == SetID) ++count;
    }
  }
  EngineHelper::SetTextValue(Count.get(), std::to_string(count));
  // At zero the whole count object is hidden rather than showing "0".
  EngineHelper::SetActivity(CountObject.get(), count != 0);
}

void RuneSetItem::OnToggle(bool inOn) {
  // Switching off is ignored, so moving from one entry to another reports just the new one.
  if (inOn) OnClick();
}

void RuneSetItem::OnClick() {
  if (onClick) onClick(SetID);
}
