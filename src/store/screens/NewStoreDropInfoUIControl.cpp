/*
 * Shows one drop-rate group: SetNewStoreDropInfo stores it, writes the rate, filters the items by
 * the account's version text and refills the icon grid.
 */
#include "store/screens/NewStoreDropInfoUIControl.h"

#include "app/GameControl.h"
#include "engine/core/GameObject.h"
#include "items/model/ItemData.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "startup/model/AccountData.h"
#include "tables/LocalizationText.h"

void NewStoreDropInfoUIControl::SetNewStoreDropInfo(const ::NewStoreDropInfo& inInfo) {
  _Info = inInfo;
  if (engine::Text* text = RateText.get()) text->text = LocalizationText::GetFormat("UI_Store_DropRate", inInfo.Rate);
  // Instance() is used only once GameControl is set up; otherwise the filter gets an empty version
  // text.
  const ::AccountData* account = GameControl::IsNotInit_ForBot() ? nullptr : GameControl::Instance()->AccountData();
  const std::string version = account ? account->VersionControlInfo : std::string();
  ShownItems = inInfo.GetShowItemList(version);
  engine::RecyclingScrollList* grid = LoopScrollRect.get();
  if (!grid) return;
  // Cells read ShownItems when they are filled, so the list has to be assigned before RefillCells.
  grid->fillCell = [self = engine::Ref<NewStoreDropInfoUIControl>(this)](engine::Transform* inCell, int inIndex) {
    NewStoreDropInfoUIControl* row = self.get();
    ItemIconControl* icon = inCell ? inCell->gameObject()->GetComponent<ItemIconControl>() : nullptr;
    if (!row || !icon || inIndex < 0 || inIndex >= static_cast<int>(row->ShownItems.size())) return;
    const ItemStaticData* item = row->ShownItems[static_cast<std::size_t>(inIndex)];
    ItemData shown(item);
    if (item) shown._StaticID = item->ID;
    icon->SetItemData(shown);
  };
  grid->totalCount = static_cast<int>(ShownItems.size());
  // Starts again at the first item, so a scroll position from the former group does not carry
  // over.
  grid->RefillCells(0);
}
