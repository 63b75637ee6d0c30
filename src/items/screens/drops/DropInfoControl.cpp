/*
 * Lists a drop's preview as item icons, reusing hidden ones. ShowPanel passes title and drop ID to
 * Show, which moves the current icons to CacheList, then takes icons from there and creates more
 * when it runs out. A tap on an icon leads to the item info view.
 */
#include "items/screens/drops/DropInfoControl.h"

#include "engine/core/GameObject.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/resources/FileSystem.h"
#include "items/model/DropManagerStaticData.h"
#include "items/model/ItemData.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/inventory/ItemControl.h"
#include "items/screens/inventory/ItemScreens.h"
#include "startup/model/AccountData.h"

void DropInfoControl::ShowPanel(const std::string& inTitle, const std::string& inDropID) {
  UIPanel<DropInfoControl>::ShowPanel([inTitle, inDropID](DropInfoControl* panel) {
    if (panel) panel->Show(inTitle, inDropID);
  });
}

void DropInfoControl::Show(const std::string& inTitle, const std::string& inDropID) {
  if (engine::Text* title = Title.get()) title->text = inTitle;
  DropID = inDropID;
  for (const auto& icon : ItemList) {
    if (!icon) continue;
    EngineHelper::SetActivity(icon->gameObject(), false);
    CacheList.push_back(icon);
  }
  ItemList.clear();
  const ::AccountData* account = ItemScreens::Account();
  // Without an account the preview is asked for with an empty version string.
  const InsertionOrderedMap<int32_t> preview =
      DropManagerStaticData::GetShowItemDrops(DropID, account ? account->VersionControlInfo : std::string());
  for (const auto& [id, amount] : preview) {
    const ItemStaticData* row = ItemStaticData::GetStaticData(id);
    if (!row) continue;
    ItemData item(row);
    item.Count = amount;
    ItemIconControl* icon = nullptr;
    // A cached reference may have become null; such entries are dropped until a usable icon turns
    // up or the cache is empty.
    while (!icon && !CacheList.empty()) {
      icon = CacheList.front().get();
      CacheList.erase(CacheList.begin());
    }
    if (!icon) {
      icon = FileSystem::InstantiateObject(ItemPrefab.get());
      if (!icon) continue;
      if (ItemParent) icon->transform()->SetParent(ItemParent.get(), false);
    }
    icon->gameObject()->set_name(id);
    EngineHelper::SetActivity(icon->gameObject(), true);
    icon->SetItemData(item);
    // The handler holds a Ref and checks it, so a tap does nothing once the panel is gone.
    icon->SetOnClick([self = engine::Ref<DropInfoControl>(this)](ItemIconControl* clicked) {
      if (self) self->OnShowItemInfo(clicked);
    });
    // Reused icons still have their old sibling positions; moving each to the end in turn restores
    // the preview's order.
    icon->transform()->SetAsLastSibling();
    ItemList.emplace_back(icon);
  }
}

void DropInfoControl::OnShowItemInfo(ItemIconControl* inIcon) {
  if (const ItemData* item = inIcon ? inIcon->ItemData() : nullptr) ItemControl::ShowItemInfo(*item);
}
