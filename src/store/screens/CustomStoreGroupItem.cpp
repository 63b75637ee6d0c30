/*
 * Draws a store group as a tab and passes on its selection: SetData keeps a copy of the group, and
 * OnClick hands the tab itself to the listener, which can read the group back from it.
 */
#include "store/screens/CustomStoreGroupItem.h"

#include "foundation/core/EngineHelper.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "tables/LocalizationText.h"

void CustomStoreGroupItem::SetData(const ::CustomStoreGroup& inGroup) {
  _CustomStoreGroup = inGroup;
  EngineHelper::SetTextValue(GroupName.get(), inGroup.GetName(LocalizationText::CurrentLanguage));
  // Both pictures start hidden, so a reused tab does not keep the former group's icon.
  EngineHelper::SetActivity(Image.get(), false);
  EngineHelper::SetActivity(Icon.get(), false);
  if (!inGroup.IconBase64.empty()) {
    if (engine::RawImage* image = Image.get()) {
      image->texture = EngineHelper::Base64ToTexture(inGroup.IconBase64);
      EngineHelper::SetActivity(image, true);
    }
  } else if (!inGroup.Icon.empty() && Icon) {
    // The resource loader keeps the path below the content root.
    ItemIconControl::GetIconSrpite(inGroup.Icon, Icon.get(), nullptr);
    EngineHelper::SetActivity(Icon.get(), true);
  }
}

void CustomStoreGroupItem::OnClick(bool inOn) {
  if (inOn && onClick) onClick(this);
}
