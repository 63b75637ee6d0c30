/*
 * Lays offers out as a grid inside a recycling list whose items are whole rows. SetItems copies
 * the offers and calls Refresh, which links them to their gift data, works out the number of rows
 * and refills the list. The list then calls back into DisplayItem, which spreads a row's share of
 * the offers over its cells. Update watches the width and, with IsAutoWidth, derives the column
 * count from it and refreshes.
 */
#include "store/screens/CustomStoreGridListUIControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "foundation/core/EngineHelper.h"
#include "store/CustomStoreLines.h"
#include "store/model/NetCustomStore.h"
#include "store/screens/CustomStoreProductObject.h"

#include <algorithm>

const std::vector<engine::Ref<CustomStoreProductObject>>& CustomStoreRowControl::CustomStoreProductList() {
  if (_Collected) return _Objects;
  // The flag, not the list, marks the search as done, so a row without cells is not searched
  // again.
  _Collected = true;
  std::vector<CustomStoreProductObject*> found = gameObject()->GetComponentsInChildren<CustomStoreProductObject>(true);
  std::stable_sort(found.begin(), found.end(), [](CustomStoreProductObject* a, CustomStoreProductObject* b) {
    return a->gameObject()->name() < b->gameObject()->name();
  });
  for (CustomStoreProductObject* cell : found) _Objects.emplace_back(cell);
  return _Objects;
}

void CustomStoreGridListUIControl::SetItems(const std::vector<CustomStoreProduct>& inProducts) {
  engine::RecyclingScrollList* list = LoopScrollRect.get();
  // The fill callback is set once and has to be in place before Refresh, which does nothing
  // without it.
  if (list && !list->fillCell)
    list->fillCell = [self = engine::Ref<CustomStoreGridListUIControl>(this)](engine::Transform* inRow, int inIndex) {
      if (self) self->DisplayItem(inRow, inIndex);
    };
  _Products = inProducts;
  Refresh();
}

void CustomStoreGridListUIControl::Refresh() {
  engine::RecyclingScrollList* list = LoopScrollRect.get();
  if (!list || !list->fillCell) return;
  // Linked before the rows fill, so the cells show names and icons at once.
  const NetCustomStore* store = CustomStoreLines::Store();
  for (CustomStoreProduct& product : _Products) {
    if (!store || !store->Link(product)) {
      engine::Log::Error("Can't find GiftData : " + product.GiftIDName);
      break;
    }
  }
  const int columns = Columns();
  const int count = static_cast<int>(_Products.size());
  // Rounds up so that a part-filled last row counts: 7 offers in 4 columns give (7 + 3) / 4 = 2
  // rows.
  list->totalCount = (count + columns - 1) / columns;
  list->RefillCells(0);
}

void CustomStoreGridListUIControl::Update() {
  if (!rt) rt = gameObject()->GetComponent<engine::RectTransform>();
  if (!IsAutoWidth || !rt) return;
  const float width = rt->rect().width;
  if (width == _Width) return;
  _Width = width;
  // A grid narrower than one cell still shows one column.
  ColumnCount = CellItemWidth > 0 ? std::max(1, static_cast<int>(width / CellItemWidth)) : 1;
  Refresh();
}

void CustomStoreGridListUIControl::DisplayItem(engine::Transform* inRow, int inRowIndex) {
  CustomStoreRowControl* row = inRow ? inRow->gameObject()->GetComponent<CustomStoreRowControl>() : nullptr;
  if (!row) return;
  const int columns = Columns();
  const std::vector<engine::Ref<CustomStoreProductObject>>& cells = row->CustomStoreProductList();
  // A row may hold more cells than there are columns. The extra ones go off, and cells hidden
  // under a narrower layout come back.
  for (size_t p = 0; p < cells.size(); ++p) EngineHelper::SetActivity(cells[p].get(), static_cast<int>(p) < columns);
  for (int p = 0; p < columns && p < static_cast<int>(cells.size()); ++p) {
    CustomStoreProductObject* cell = cells[static_cast<size_t>(p)].get();
    if (!cell) continue;
    // With 4 columns, row 1 and cell 2 give index 6. With just 6 offers that is past the end, so
    // the cell is hidden.
    const int index = inRowIndex * columns + p;
    if (index < static_cast<int>(_Products.size())) {
      EngineHelper::SetActivity(cell, true);
      cell->SetProduct(_Products[static_cast<size_t>(index)]);
      if (DisplayEvent) DisplayEvent(cell, index);
    } else {
      EngineHelper::SetActivity(cell, false);
    }
  }
}
