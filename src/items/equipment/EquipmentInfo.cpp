/*
 * Holds what the equipment view shows, a bare table row or a copy of an owned item, and derives
 * the break button and the owned count from it. SetTotalCount reads the row stored by
 * SetDataReview, so set the data first. Closing only deactivates the object; the cancel callback
 * runs from OnDisable.
 */
#include "items/equipment/EquipmentInfo.h"

#include "engine/core/GameObject.h"
#include "foundation/core/EngineHelper.h"
#include "items/EquipmentManager.h"
#include "items/ItemManager.h"
#include "items/inventory/ItemScreens.h"
#include "items/model/ItemStaticData.h"
#include "startup/model/AccountData.h"
#include "startup/model/VersionControlManager.h"
#include "tables/LocalizationText.h"

#include <string>

void EquipmentInfo::SetDataReview(const ItemStaticData* inRow) {
  ReviewRow = inRow;
  ReviewItem.reset();
  CompareItem.reset();
  IsUpgrade = false;
  IsBackpack = false;
  EngineHelper::SetActivity(BreakButton.get(), false);
}

void EquipmentInfo::SetDataReview(const ItemData& inItem, const ItemData* inCompare, bool isUpgrade, bool isBackpack) {
  // Returns before anything is changed, so the view keeps showing what it had.
  if (!inItem.EquipData) return;
  ReviewRow = inItem.ItemStaticData();
  ReviewItem = inItem;
  CompareItem = inCompare ? std::optional<ItemData>(*inCompare) : std::nullopt;
  IsUpgrade = isUpgrade;
  IsBackpack = isBackpack;
  const ::AccountData* account = ItemScreens::Account();
  const bool canBreak = isBackpack && !Game::EquipmentManager::IsEquiping(inItem) && !inItem.GetBreakItem().empty() &&
                        account &&
                        VersionControlManager::IsVersionActive(account->VersionControlInfo,
                                                               VersionControlManager::EquipmentFragment);
  EngineHelper::SetActivity(BreakButton.get(), canBreak);
}

void EquipmentInfo::SetTotalCount() {
  engine::Text* label = TotalCount.get();
  if (!label) return;
  const ItemStaticData* row = ReviewRow;
  if (!row || !row->IsCanGet()) {
    EngineHelper::SetActivity(label, false);
    return;
  }
  EngineHelper::SetActivity(label, true);
  int count = 0;
  // A kind with stack limit 1 adds one per entry whatever its Count says; other kinds add their
  // Count, so stacks of 30 and 5 give 35. Without an account the count stays 0 and the label reads
  // as not owned.
  if (const ::AccountData* account = ItemScreens::Account())
    for (const ItemData& item : account->Items)
      if (item.StaticID() == row->ID) count += row->StackLimit() == 1 ? 1 : item.Count;
  label->text = count > 0 ? std::to_string(count) : LocalizationText::Get("UI_Store_NotOwned");
}

void EquipmentInfo::OnClose() { gameObject()->SetActive(false); }

void EquipmentInfo::OnDisable() {
  // Moved out and cleared before the call, so a callback that disables the view again can't run
  // twice, and one that sets a new onCancel doesn't lose it. The explicit null is needed because a
  // moved-from std::function may still hold something.
  std::function<void()> cancel = std::move(onCancel);
  onCancel = nullptr;
  if (cancel) cancel();
}
