/*
 * Shows a window of rows through a pool of cells: slot n of cells_ stands for row first_ + n while
 * n is below shown_. RefillCells settles the window, grows the pool if needed, then places and
 * fills the cells. The other methods read that state or run the refill again, so a new totalCount
 * or visibleCount takes effect at the next refill.
 */
#include "engine/ui/RecyclingScrollList.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

Transform* RecyclingScrollList::Parent() { return content ? content->transform() : transform(); }

// The position depends on the slot, not the row, and is counted from the template each time, so
// repeated refills add up no drift.
void RecyclingScrollList::Place(GameObject& cell, int slot) const {
  const Vector2 offset = cellStep * static_cast<float>(slot);
  const GameObject* pattern = cellTemplate.get();
  if (auto* rect = cell.GetComponent<RectTransform>()) {
    const auto* origin = pattern ? pattern->GetComponent<RectTransform>() : nullptr;
    const Vector2 start = origin ? origin->anchoredPosition : Vector2{};
    rect->SetAnchoredPosition3D({start.x + offset.x, start.y + offset.y, rect->anchoredPosition3D().z});
    return;
  }
  const Vector3 start = pattern ? pattern->transform()->localPosition() : Vector3{};
  cell.transform()->SetLocalPosition({start.x + offset.x, start.y + offset.y, start.z});
}

void RecyclingScrollList::RefillCells(int inStartIndex) {
  requested_ = inStartIndex;
  const int total = std::max(0, totalCount);
  shown_ = std::min(total, std::max(1, visibleCount));
  // With 10 rows and 3 shown, a request for 9 becomes 7. As shown_ never exceeds total, the upper
  // bound stays at 0 or above, as std::clamp needs.
  first_ = std::clamp(inStartIndex, 0, total - shown_);
  atEnd_ = first_ + shown_ >= total;

  // Cells destroyed elsewhere leave the pool first, so its size counts live cells only.
  std::erase_if(cells_, [](const Ref<GameObject>& cell) { return !cell; });
  if (static_cast<int>(cells_.size()) < shown_) {
    if (!cellTemplate) {
      Log::Errorf("[RecyclingScrollList] {}: no cell template, {} rows not shown", gameObject()->name(), total);
      shown_ = static_cast<int>(cells_.size());
    } else {
      while (static_cast<int>(cells_.size()) < shown_) {
        GameObject* cell = Instantiate(*cellTemplate, Parent(), false);
        cell->SetActive(false);
        cells_.emplace_back(cell);
        if (cellCreated) cellCreated(cell->transform());
      }
    }
  }

  // Fills may rebuild the list (a tap in a filler refills it), so every cell
  // is looked at again through its handle.
  const std::vector<Ref<GameObject>> cells = cells_;
  // The loop runs over a copy because a nested refill may change cells_; shown_ and first_ are
  // read afresh for each slot.
  for (std::size_t slot = 0; slot < cells.size(); ++slot) {
    GameObject* cell = cells[slot].get();
    if (!cell) continue;
    const bool used = static_cast<int>(slot) < shown_;
    cell->SetActive(used);
    if (!used) continue;
    Place(*cell, static_cast<int>(slot));
    if (fillCell) fillCell(cell->transform(), first_ + static_cast<int>(slot));
  }
}

// This also replaces requested_ with the row really shown first: 9 turns into 7 in a view of 3
// over 10 rows.
void RecyclingScrollList::RefreshCells() { RefillCells(first_); }

std::vector<Transform*> RecyclingScrollList::ShownCells() const {
  std::vector<Transform*> shown;
  for (int slot = 0; slot < shown_ && slot < static_cast<int>(cells_.size()); ++slot)
    if (GameObject* cell = cells_[static_cast<std::size_t>(slot)].get(); cell && cell->activeSelf())
      shown.push_back(cell->transform());
  return shown;
}

// Only a cell's own transform matches; a control inside the cell gives -1.
int RecyclingScrollList::IndexOf(const Transform* inCell) const {
  if (!inCell) return -1;
  for (int slot = 0; slot < shown_ && slot < static_cast<int>(cells_.size()); ++slot)
    if (const GameObject* cell = cells_[static_cast<std::size_t>(slot)].get(); cell && cell->transform() == inCell)
      return first_ + slot;
  return -1;
}

}  // namespace engine
