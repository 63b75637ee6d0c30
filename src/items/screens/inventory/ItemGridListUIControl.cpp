/*
 * Lays a flat list of items out as rows of icons on a recycling scroll list. Both ways of giving
 * items end in Refresh, which only tells the list how many rows there are; the list then asks for
 * single rows through DisplayItem, which finds its items from the row index and ColumnCount. Start
 * installs that callback, and Refresh does nothing before it, so items given early wait in _Items.
 * With IsAutoWidth, Update polls the width and redraws when it changes.
 */
#include "items/screens/inventory/ItemGridListUIControl.h"

#include "engine/core/GameObject.h"
#include "foundation/core/EngineHelper.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/inventory/ItemsRowControl.h"

#include <algorithm>
#include <cmath>

void ItemGridListUIControl::Items(std::vector<ItemData> inItems) {
  _Items = std::move(inItems);
  Refresh();
}

void ItemGridListUIControl::SetItems(const InsertionOrderedMap<int32_t>& inItems) {
  std::vector<ItemData> items;
  for (const auto& [id, count] : inItems) {
    ItemData& item = items.emplace_back(ItemStaticData::GetStaticData(id));
    // Written by hand so that an item whose id has no row still carries its id.
    item._StaticID = id;
    item.Count = count;
  }
  Items(std::move(items));
}

int ItemGridListUIControl::ColumnsForWidth(float inWidth, float inCellWidth) {
  // The negated comparisons also catch NaN, which a plain <= 0 test would let through.
  if (!(inCellWidth > 0) || !(inWidth > 0)) return 1;
  // A width of 500 with cells of 111 gives 4.5, cut to 4 columns.
  const float columns = inWidth / inCellWidth;
  // A grid narrower than one cell still shows its items, one to a row.
  if (!(columns < 1'000'000.0f)) return 1'000'000;
  return std::max(1, static_cast<int>(columns));
}

void ItemGridListUIControl::Start() {
  if (engine::RecyclingScrollList* list = LoopScrollRect.get()) {
    list->fillCell = [self = engine::Ref<ItemGridListUIControl>(this)](engine::Transform* cell, int row) {
      if (self) self->DisplayItem(cell, row);
    };
  }
  _Installed = true;
  // A grid that follows its width takes its columns before the first draw.
  if (IsAutoWidth) FollowWidth();
  // FollowWidth may have drawn already. It returns early while the width is still 0, and then this
  // draws with the ColumnCount as set.
  if (!_Drawn) Refresh();
}

void ItemGridListUIControl::Refresh() {
  engine::RecyclingScrollList* list = LoopScrollRect.get();
  if (!_Installed || !list) return;
  const int columns = std::max(1, ColumnCount);
  const int count = static_cast<int>(_Items.size());
  // Rounds up, so 9 items in 4 columns take (9 + 3) / 4 = 3 rows, and no items take none.
  list->totalCount = (count + columns - 1) / columns;
  list->RefillCells();
  _Drawn = true;
}

void ItemGridListUIControl::DisplayItem(engine::Transform* inCell, int inRowIndex) {
  ItemsRowControl* row = inCell ? inCell->gameObject()->GetComponent<ItemsRowControl>() : nullptr;
  if (!row) return;
  const int columns = std::max(1, ColumnCount);
  const auto& icons = row->ItemIconControls();
  for (std::size_t j = 0; j < icons.size(); ++j)
    EngineHelper::SetActivity(icons[j].get(), static_cast<int>(j) < columns);
  for (int j = 0; j < columns && static_cast<std::size_t>(j) < icons.size(); ++j) {
    ItemIconControl* icon = icons[static_cast<std::size_t>(j)].get();
    if (!icon) continue;
    const int index = inRowIndex * columns + j;
    // The last row may be short: with 9 items in 4 columns, row 2 covers indices 8 to 11 and hides
    // the last three icons.
    if (index < 0 || static_cast<std::size_t>(index) >= _Items.size()) {
      EngineHelper::SetActivity(icon, false);
      continue;
    }
    EngineHelper::SetActivity(icon, true);
    icon->SetItemData(_Items[static_cast<std::size_t>(index)]);
    // Runs after SetItemData, which resets the click handler, so a listener can set its own here.
    if (DisplayEvent) DisplayEvent(icon, index);
  }
}

void ItemGridListUIControl::Update() {
  if (IsAutoWidth) FollowWidth();
}

void ItemGridListUIControl::FollowWidth() {
  if (!rt) rt = gameObject()->GetComponent<engine::RectTransform>();
  if (!rt) return;
  const float width = rt->rect().width;
  // Without this test the list would be refilled every frame.
  if (width == _Width) return;
  _Width = width;
  ColumnCount = ColumnsForWidth(width, CellItemWidth);
  Refresh();
}

std::vector<ItemIconControl*> ItemGridListUIControl::ShownIcons() const {
  std::vector<ItemIconControl*> icons;
  if (!LoopScrollRect) return icons;
  for (engine::Transform* cell : LoopScrollRect->ShownCells()) {
    ItemsRowControl* row = cell ? cell->GetComponent<ItemsRowControl>() : nullptr;
    if (!row) continue;
    for (const auto& icon : row->ItemIconControls())
      if (icon) icons.push_back(icon.get());
  }
  return icons;
}
