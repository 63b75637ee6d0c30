/*
 * Collects the children that are active themselves, derives the column count, then writes each
 * cell's place from its index, so inactive children leave no gaps.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <vector>

namespace engine {

void GridLayoutGroup::SetLayout() {
  std::vector<Transform*> cells;
  for (int i = 0; i < transform()->childCount(); ++i)
    if (Transform* child = transform()->GetChild(i); child->gameObject()->activeSelf()) cells.push_back(child);
  const std::size_t columns = constraint == Constraint::FixedColumnCount
                                  ? static_cast<std::size_t>(constraintCount < 1 ? 1 : constraintCount)
                                  : (cells.empty() ? 1 : cells.size());
  const float pitch = cellSize.x + spacing.x;
  const float rowPitch = cellSize.y + spacing.y;
  const float first = -0.5f * static_cast<float>(columns - 1) * pitch;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    // With 2 columns and a pitch of 110 both ways, cell 3 is in column 1 of row 1: x = -55 + 110 =
    // 55, y = -110.
    const Vector3 at{first + static_cast<float>(i % columns) * pitch, -static_cast<float>(i / columns) * rowPitch,
                     cells[i]->localPosition().z};
    if (auto* rect = cells[i]->gameObject()->GetComponent<RectTransform>()) {
      // Anchors that meet in one point make sizeDelta the whole size, whatever the parent's size.
      rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
      rect->sizeDelta = cellSize;
      rect->SetAnchoredPosition3D(at);
    } else {
      cells[i]->SetLocalPosition(at);
    }
  }
}

}  // namespace engine
