/*
 * Fills one line of the buy window with an item's icon and its name and count, keeping its own
 * copy of the item. A null item only clears that copy; the icon and text are left alone.
 */
#include "store/screens/CustomStoreBuyItemInfo.h"

#include "engine/core/Transform.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/resources/FileSystem.h"

void CustomStoreBuyItemInfo::SetItemData(const ::ItemData* inItem) {
  _ItemData.reset();
  if (!inItem) return;
  _ItemData = *inItem;
  CreateItemIcon(*_ItemData);
  EngineHelper::SetTextValue(ItemNameCountText.get(), _ItemData->NameXCount());
}

void CustomStoreBuyItemInfo::CreateItemIcon(const ::ItemData& inItem) {
  // Children already under the parent are removed before the first icon goes in. Later items reuse
  // that icon, so a recycled line makes no new object.
  if (!ItemIcon && ItemIconParent) {
    EngineHelper::DestroyAllChild(ItemIconParent.get());
    if (ItemIconControl* icon = FileSystem::InstantiateObject(ItemIconPrefab.get())) {
      icon->transform()->SetParent(ItemIconParent->transform(), false);
      icon->gameObject()->SetActive(true);
      ItemIcon = icon;
    }
  }
  if (ItemIconControl* icon = ItemIcon.get()) {
    icon->SetItemData(inItem);
    // The line's own text carries the count.
    icon->ShowHideItemCount(false);
  }
}
