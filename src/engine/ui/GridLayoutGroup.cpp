#include "engine/ui/GridLayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <vector>

namespace engine {

void GridLayoutGroup::SetLayout() {
  std::vector<Transform*> cells;
  for (int i = 0; i < transform()->childCount(); ++i)
    if (Transform* child = transform()->GetChild(i); child->gameObject()->activeSelf()) cells.push_back(child);
  const float pitch = cellSize.x + spacing.x;
  const float first = -0.5f * static_cast<float>(cells.size() - (cells.empty() ? 0 : 1)) * pitch;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const Vector3 at{first + static_cast<float>(i) * pitch, 0, cells[i]->localPosition().z};
    if (auto* rect = cells[i]->gameObject()->GetComponent<RectTransform>()) {
      rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
      rect->sizeDelta = cellSize;
      rect->SetAnchoredPosition3D(at);
    } else {
      cells[i]->SetLocalPosition(at);
    }
  }
}

}  // namespace engine
