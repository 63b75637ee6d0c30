/*
 * Shows one item by its name and icon and keeps a copy of it; an item without a static row gets an
 * empty name.
 */
#include "store/ChangePetPic.h"

#include "foundation/core/EngineHelper.h"
#include "items/inventory/ItemIconControl.h"
#include "items/model/ItemStaticData.h"

void ChangePetPic::SetItemData(const ::ItemData& inItemData) {
  _ItemData = inItemData;
  const ::ItemStaticData* row = inItemData.ItemStaticData();
  EngineHelper::SetTextValue(NameText.get(), row ? row->ItemName() : std::string());
  ItemIconControl::GetItemIcon(row, Picture.get());
}
