/*
 * Manages the materials needed to raise an equipment's class: which slots exist, which are filled
 * and how they are drawn. SetData expands the class row into _SelectedMaterialItems, pairs of a
 * shared slot info and an optional chosen item. Selecting or removing equipment changes those
 * pairs, and UpdateMaterialInfo then rebuilds _SelectedMaterialItemList, a flat copy that the
 * scroll list draws through DisplayItem. Changes therefore belong in the pairs, as the flat copy
 * is overwritten on each update.
 */
#include "items/screens/equipment/EquipAddClassMaterialUI.h"

#include "foundation/core/EngineHelper.h"
#include "foundation/core/StringFormat.h"
#include "items/ItemManager.h"
#include "items/model/EquipClassStaticData.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/inventory/ItemControl.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "items/screens/inventory/ItemScreens.h"

namespace {

bool IsEquipMaterial(const std::string& inItemID) {
  const ItemStaticData* row = ItemStaticData::GetStaticData(inItemID);
  return row && row->IsEquipType();
}

int32_t OwnedUnits(const std::string& inItemID) {
  const ItemManager* items = ItemScreens::Items();
  const ItemData* stack = items ? items->GetItemByID(inItemID) : nullptr;
  return stack ? stack->Count : 0;
}

}  // namespace

void EquipAddClassMaterialItem::SetData(const EquipAddClassMaterialInfo& inInfo) {
  const ItemStaticData* row = ItemStaticData::GetStaticData(inInfo.MeterialItemID);
  if (!row) {
    _MaterialItemStaticData = nullptr;
    return;
  }
  _EquipAddClassMaterialInfo = inInfo;
  _MaterialItemStaticData = row;
  // The sprite may arrive after this cell was reused or destroyed, so the callback holds a Ref and
  // the id it was requested for.
  engine::Ref<EquipAddClassMaterialItem> self(this);
  const std::string id = inInfo.MeterialItemID;
  ItemIconControl::GetItemIconSprite(row, [self, id](const ItemStaticData*, std::shared_ptr<engine::Sprite> sprite) {
    // A cell that has moved on to another material drops the late sprite.
    if (!sprite || !self || !self->Icon || self->_EquipAddClassMaterialInfo.MeterialItemID != id) return;
    self->Icon->sprite = std::move(sprite);
  });
  ItemIconControl::GetIconBackgroundSprites(row->Color, ColorFrame.get());
  // With 3 of 5 units the text reads "3/5" in red and the icon is drawn at half opacity; at 5 of 5
  // it is white and opaque.
  const bool isShort = inInfo.NowCount < inInfo.NeedCount;
  if (engine::Text* count = Count.get()) {
    EngineHelper::SetTextValue(count, StringFormat::ToString(inInfo.NowCount) + "/" + StringFormat::ToString(inInfo.NeedCount));
    EngineHelper::SetTextColor(count, isShort ? engine::Color(1, 0, 0, 1) : engine::Color(1, 1, 1, 1));
  }
  SetAlpha(isShort);
}

void EquipAddClassMaterialItem::SetAlpha(bool isAlpha) {
  if (Icon) Icon->color.a = isAlpha ? 0.5f : 1.0f;
}

void EquipAddClassMaterialItem::OnClick() {
  if (_MaterialItemStaticData) ItemControl::ShowItemInfo(ItemData(_MaterialItemStaticData));
  if (onClick) onClick(_EquipAddClassMaterialInfo);
}

void EquipAddClassMaterialUI::Start() { InstallDrawer(); }

void EquipAddClassMaterialUI::InstallDrawer() {
  // Start and SetData both call this, so it works whichever runs first, and a callback that is
  // already set is kept.
  if (!MaterialList || MaterialList->fillCell) return;
  engine::Ref<EquipAddClassMaterialUI> self(this);
  MaterialList->fillCell = [self](engine::Transform* cell, int index) {
    if (self) self->DisplayItem(cell, index);
  };
}

void EquipAddClassMaterialUI::SetData(const ItemData& inItemData) {
  InstallDrawer();
  _ItemData = inItemData;
  _SelectedMaterialItems.clear();
  const EquipClassStaticData* classRow =
      inItemData.EquipData ? inItemData.EquipData->EquipClassStaticData() : nullptr;
  if (classRow) {
    const ItemManager* items = ItemScreens::Items();
    for (const auto& [id, count] : classRow->EquipClassMaterialMap) {
      const ItemStaticData* row = ItemStaticData::GetStaticData(id);
      if (!row) continue;
      if (row->IsEquipType()) {
        // Equipment is chosen piece by piece, so a count of 3 becomes three empty slots that need
        // 1 each. Other materials get a single slot with the full count.
        for (int32_t i = 0; i < count; ++i)
          _SelectedMaterialItems.emplace_back(
              std::make_shared<EquipAddClassMaterialInfo>(EquipAddClassMaterialInfo{id, 1, 0}), std::nullopt);
        continue;
      }
      // Stacked materials are filled from the inventory at once. If none is owned, the item stays
      // empty and IsMaterialEnough fails on it.
      const ItemData* stack = items ? items->GetItemByID(id) : nullptr;
      _SelectedMaterialItems.emplace_back(
          std::make_shared<EquipAddClassMaterialInfo>(EquipAddClassMaterialInfo{id, count, stack ? stack->Count : 0}),
          stack ? std::optional<ItemData>(*stack) : std::nullopt);
    }
  }
  UpdateMaterialInfo();
}

// Finds the first empty equipment slot for the item's static id. On success the out parameter
// shares the slot info held in the list, so writing through it changes the list; on failure it is
// a new blank info, never null.
bool EquipAddClassMaterialUI::IsCanAddMaterial(const ItemData& inItemData, Slot& theOutMaterialInfo) const {
  for (const auto& [slot, item] : _SelectedMaterialItems)
    if (!item && IsEquipMaterial(slot->MeterialItemID) && slot->MeterialItemID == inItemData.StaticID()) {
      theOutMaterialInfo = slot;
      return true;
    }
  theOutMaterialInfo = std::make_shared<EquipAddClassMaterialInfo>();
  return false;
}

void EquipAddClassMaterialUI::OnSelectMaterialItem(const ItemData& inItemData) {
  Slot slot;
  if (!IsCanAddMaterial(inItemData, slot)) return;
  // Slots are matched by pointer, not by id, because several can ask for the same equipment and
  // only one may take this piece.
  for (auto& [candidate, item] : _SelectedMaterialItems)
    if (candidate == slot) {
      slot->NowCount = 1;
      item = inItemData;
    }
  UpdateMaterialInfo();
}

void EquipAddClassMaterialUI::OnRemoveMaterialItem(const ItemData& inItemData) {
  // Removal goes by UID, which tells apart two pieces with the same static id. Stacked materials
  // are passed over, so they cannot be removed here.
  for (auto& [slot, item] : _SelectedMaterialItems)
    if (item && item->UID() == inItemData.UID() && IsEquipMaterial(slot->MeterialItemID)) {
      slot->NowCount = 0;
      item.reset();
      UpdateMaterialInfo();
      return;
    }
}

bool EquipAddClassMaterialUI::IsMaterialEnough() const {
  // Every slot needs both an item and enough units; with no slots at all the result is true.
  for (const auto& [slot, item] : _SelectedMaterialItems)
    if (!item || slot->NowCount < slot->NeedCount) return false;
  return true;
}

void EquipAddClassMaterialUI::UpdateMaterialInfo() {
  _SelectedMaterialItemList.clear();
  for (const auto& [slot, item] : _SelectedMaterialItems) {
    const ItemStaticData* row = ItemStaticData::GetStaticData(slot->MeterialItemID);
    if (!row) continue;
    EquipAddClassMaterialInfo copy{slot->MeterialItemID, slot->NeedCount, 0};
    // Equipment counts as 1 or 0 by whether a piece is chosen, while other materials are counted
    // afresh from the inventory. The result goes into the copy only, and the slot's own NowCount
    // is unchanged.
    copy.NowCount = row->IsEquipType() ? (item ? 1 : 0) : OwnedUnits(slot->MeterialItemID);
    _SelectedMaterialItemList.push_back(copy);
  }
  if (!MaterialList) return;
  // The total is set before the refill so that cells are requested for the new list; DisplayItem
  // still checks each index against it.
  MaterialList->totalCount = static_cast<int>(_SelectedMaterialItemList.size());
  MaterialList->RefillCells(0);
}

void EquipAddClassMaterialUI::DisplayItem(engine::Transform* inCell, int inIndex) {
  EquipAddClassMaterialItem* cell = inCell ? inCell->GetComponent<EquipAddClassMaterialItem>() : nullptr;
  if (!cell || inIndex < 0 || static_cast<size_t>(inIndex) >= _SelectedMaterialItemList.size()) return;
  cell->SetData(_SelectedMaterialItemList[static_cast<size_t>(inIndex)]);
  // Cells are reused, so the selection mark is cleared and the click handler replaced each time
  // one is drawn.
  EngineHelper::SetActivity(cell->Select.get(), false);
  engine::Ref<EquipAddClassMaterialUI> self(this);
  cell->onClick = [self](const EquipAddClassMaterialInfo& slot) {
    if (self) self->OnClick(slot);
  };
}
