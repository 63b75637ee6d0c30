/*
 * Fills a list of item icons from the control's own copy of the items. Both SetItems forms sort
 * and end in Items, which stores the list and calls Refresh. Refresh either gives the recycling
 * list its new count, with DisplayItem filling cells by index, or rebuilds plain icons under
 * Content.
 */
#include "items/screens/inventory/ItemListUIControl.h"

#include "engine/core/GameObject.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/resources/FileSystem.h"
#include "items/model/ItemStaticData.h"

#include <algorithm>

bool ItemListUIControl::ListOrder(const ItemData& a, const ItemData& b) {
  const ItemStaticData* rowA = a.ItemStaticData();
  const ItemStaticData* rowB = b.ItemStaticData();
  // An item with a row goes before one without, and two missing rows tie, so stable_sort leaves
  // those in their given order.
  if (!rowA || !rowB) return rowA && !rowB;
  // Kinds that share a place in the type order keep their kinds together,
  // so the order stays a strict one.
  if (rowA->SortIndex() != rowB->SortIndex()) return rowA->SortIndex() < rowB->SortIndex();
  if (rowA->TYPE != rowB->TYPE) return rowA->TYPE < rowB->TYPE;
  return rowA->Color > rowB->Color;
}

void ItemListUIControl::Awake() { InstallDisplay(); }

void ItemListUIControl::InstallDisplay() {
  engine::RecyclingScrollList* list = LoopScrollRect.get();
  // Awake and Refresh both come here, so items set before Awake still get drawn; a callback
  // already set is kept.
  if (!list || list->fillCell) return;
  list->fillCell = [self = engine::Ref<ItemListUIControl>(this)](engine::Transform* cell, int index) {
    if (self) self->DisplayItem(cell, index);
  };
}

void ItemListUIControl::Items(std::vector<ItemData> inItems) {
  _Items = std::move(inItems);
  Refresh();
}

void ItemListUIControl::SetItems(std::vector<ItemData>& inItems) {
  std::stable_sort(inItems.begin(), inItems.end(), &ListOrder);
  // Passes a copy, so the caller keeps its sorted list.
  Items(inItems);
}

void ItemListUIControl::SetItems(const InsertionOrderedMap<int32_t>& inItems) {
  std::vector<ItemData> items;
  for (const auto& [id, count] : inItems) {
    const ItemStaticData* row = ItemStaticData::GetStaticData(id);
    if (!row) continue;
    ItemData& item = items.emplace_back(row);
    item.Count = count;
  }
  SetItems(items);
}

void ItemListUIControl::Refresh() {
  if (engine::RecyclingScrollList* list = LoopScrollRect.get()) {
    InstallDisplay();
    list->totalCount = static_cast<int>(_Items.size());
    list->RefillCells();
    return;
  }
  engine::Transform* content = Content.get();
  // Counting down keeps the remaining indexes right if a destroyed child leaves its parent at
  // once.
  if (content)
    for (int i = content->childCount() - 1; i >= 0; --i)
      if (engine::Transform* child = content->GetChild(i)) engine::Destroy(child->gameObject());
  ItemIconControls.clear();
  if (!content) return;
  for (const ItemData& item : _Items) {
    ItemIconControl* icon = FileSystem::InstantiateObject(ItemIconControlPrefab.get());
    // One prefab serves every icon, so a failed instance ends the loop.
    if (!icon) break;
    icon->IsAlwaysShowCount = IsShowCount;
    icon->SetItemData(item);
    icon->transform()->SetParent(content, false);
    EngineHelper::SetActivity(icon->gameObject(), true);
    ItemIconControls.emplace_back(icon);
  }
}

void ItemListUIControl::DisplayItem(engine::Transform* inCell, int inIndex) {
  ItemIconControl* icon = inCell ? inCell->gameObject()->GetComponent<ItemIconControl>() : nullptr;
  if (!icon) return;
  icon->IsAlwaysShowCount = IsShowCount;
  if (inIndex >= 0 && static_cast<std::size_t>(inIndex) < _Items.size())
    icon->SetItemData(_Items[static_cast<std::size_t>(inIndex)]);
  // Without a ClickEvent the icon's own click stays.
  if (ClickEvent) icon->SetOnClick(ClickEvent);
}
