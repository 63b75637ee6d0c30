/*
 * Shows one gem's icon, name and attribute text, or blanks all three. SetData turns to SetEmpty
 * for null, and it switches the icon that SetEmpty hides back on, so the two can follow each other
 * in either order.
 */
#include "items/screens/equipment/forge/GemMosaicInfo.h"

#include "foundation/core/EngineHelper.h"
#include "items/model/GemStaticData.h"
#include "items/model/ItemData.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/equipment/forge/PetForgingPanel.h"
#include "items/screens/inventory/ItemIconControl.h"

void GemMosaicInfo::SetData(const ItemStaticData* inStaticData) {
  if (!inStaticData) {
    SetEmpty();
    return;
  }
  if (ItemIconControl* icon = Icon.get()) {
    EngineHelper::SetActivity(icon, true);
    icon->SetItemData(ItemData(inStaticData));
  }
  EngineHelper::SetTextValue(Name.get(), inStaticData->ItemName());
  const GemStaticData* gem = inStaticData->GemStaticData();
  // An item without a gem row still shows its icon and name, with empty attribute text.
  EngineHelper::SetTextValue(Info.get(), gem ? gem->AttributeStaticData().DisplayAttribute(false, nullptr) : "");
}

void GemMosaicInfo::SetEmpty() {
  if (ItemIconControl* icon = Icon.get()) {
    EngineHelper::SetActivity(icon, false);
    icon->SetItemData(nullptr);
  }
  EngineHelper::SetTextValue(Name.get(), "");
  EngineHelper::SetTextValue(Info.get(), "");
}

void GemMosaicInfo::OnGoPetGem() {
  PetForgingPanel::ShowPanel([](PetForgingPanel*) {});
}
