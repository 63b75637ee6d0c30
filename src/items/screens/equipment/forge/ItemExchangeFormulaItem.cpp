/*
 * Fills one recipe row and passes its taps on. The row looks the recipe up by id, compares its
 * needs with the account's level and the owned stack, and sets lock, mask, icons and counts from
 * that. The id it keeps is what a later tap hands to the handlers.
 */
#include "items/screens/equipment/forge/ItemExchangeFormulaItem.h"

#include "foundation/core/EngineHelper.h"
#include "items/ItemManager.h"
#include "items/model/ItemData.h"
#include "items/model/ItemExchangeStaticData.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/inventory/ItemScreens.h"
#include "startup/model/AccountData.h"
#include "tables/LocalizationText.h"

namespace {

// A display item of the row; an id without a row blanks the icon.
void ShowItem(ItemIconControl* inIcon, const std::string& inItemID) {
  if (!inIcon) return;
  const ItemStaticData* row = ItemStaticData::GetStaticData(inItemID);
  if (row)
    inIcon->SetItemData(ItemData(row));
  else
    inIcon->SetItemData(nullptr);
}

}  // namespace

void ItemExchangeFormulaItem::SetData(const std::string& inStaticID) {
  _StaticID = inStaticID;
  const ItemExchangeStaticData* row = ItemExchangeStaticData::GetStaticData(inStaticID);
  if (!row) return;
  const ::AccountData* account = ItemScreens::Account();
  // Without account info the level is 0, so a recipe with a positive LevelLimit shows as locked.
  const int32_t level = account && account->Info ? account->Info->Level : 0;
  const ::ItemManager* items = ItemScreens::Items();
  const ItemData* stack = items ? items->GetItemByID(row->SourceItem) : nullptr;
  const int32_t owned = stack ? stack->Count : 0;
  const bool locked = level < row->LevelLimit;
  EngineHelper::SetActivity(LockObject.get(), locked);
  // With SourceCount 5, owning 4 masks the row and owning 5 does not, unless the level lock holds.
  EngineHelper::SetActivity(Mask.get(), locked || owned < row->SourceCount);
  EngineHelper::SetTextValue(LockText.get(), LocalizationText::GetFormat("UI_Lock_Level", row->LevelLimit));
  ShowItem(SourceItemIcon.get(), row->SourceItem);
  ShowItem(TargetItemIcon.get(), row->TargetItem);
  EngineHelper::SetTextValue(SourceCountText.get(), std::to_string(row->SourceCount));
  EngineHelper::SetTextValue(TargetCountText.get(), std::to_string(row->TargetCount));
}

void ItemExchangeFormulaItem::OnClick() {
  // A handler may redraw the row; the list runs as it was at the tap.
  const std::vector<ClickHandler> handlers = onClick;
  // Copied because a handler may call SetData, which would change _StaticID under the reference
  // the next handler gets.
  const std::string id = _StaticID;
  for (const ClickHandler& handler : handlers)
    if (handler) handler(id);
}
