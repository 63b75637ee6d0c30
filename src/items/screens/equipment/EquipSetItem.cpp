/*
 * Shows one equipment set from a copy of its table row and hands that copy to onClick on a tap,
 * doing nothing until a row was set.
 */
#include "items/screens/equipment/EquipSetItem.h"

#include "foundation/core/EngineHelper.h"
#include "items/screens/inventory/ItemIconControl.h"

void EquipSetItem::SetData(const EquipsetStaticData* inData) {
  if (!inData) return;
  _Data = *inData;
  EngineHelper::SetTextValue(SetName.get(), _Data->GetSetName());
  EngineHelper::SetTextValue(Info.get(), _Data->GetDescription());
  ItemIconControl::GetIconSrpite(_Data->IconFullName(), Icon.get(), nullptr);
}

void EquipSetItem::OnClick() {
  if (onClick && _Data) onClick(*_Data);
}
