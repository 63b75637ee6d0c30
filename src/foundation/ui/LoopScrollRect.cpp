/*
 * Lays out a long list with a small set of reused cells. RefillCells sizes and places the content,
 * FirstInView turns the content's position into a cell index, and ShowFrom sends the shown cells
 * to the pool, takes cells back through TakeCell and has the owner draw them. OnScrolled repeats
 * that last step when the index changes. Set totalCount, prefabSource and ItemDisplayAction before
 * RefillCells, which also records the start position that later scroll sums rest on.
 */
#include "foundation/ui/LoopScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/resources/FileSystem.h"

#include <algorithm>
#include <cmath>

void LoopScrollRect::Awake() {
  // A second listener would handle each scroll twice.
  if (_Listening) return;
  _Listening = true;
  engine::Ref<LoopScrollRect> self(this);
  onValueChanged.AddListener([self](engine::Vector2) {
    if (self) self->OnScrolled();
  });
}

float LoopScrollRect::Pitch() const {
  const engine::GameObject* prefab = prefabSource.get();
  const engine::RectTransform* rect = prefab ? prefab->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect) return 0;
  const float size = IsVertical() ? rect->sizeDelta.y : rect->sizeDelta.x;
  // Zero tells the callers that cells cannot be placed by index; they then show the whole list and
  // do not divide by it.
  return size > 0 ? size + spacing : 0;
}

int LoopScrollRect::Capacity() const {
  const float pitch = Pitch();
  const engine::RectTransform* view = viewport.get();
  const engine::Rect rect = view ? view->WorldRect() : engine::RectTransform::WorldRectOf(*gameObject());
  const float extent = IsVertical() ? rect.height : rect.width;
  if (pitch <= 0 || extent <= 0) return totalCount;
  // A view 300 high with a pitch of 100 gives 3 + 1 = 4. The extra cell covers a view that starts
  // part way through a cell: scrolled by 250 it spans 250 to 550, which touches cells 2 to 5.
  return std::min(totalCount, static_cast<int>(std::ceil(extent / pitch)) + 1);
}

int LoopScrollRect::FirstInView() const {
  const engine::RectTransform* c = content.get();
  const float pitch = Pitch();
  if (!c || pitch <= 0 || !_HasStart) return _First;
  // A vertical list's content moves up to bring later cells, a horizontal
  // one's moves left.
  const float position = IsVertical() ? c->anchoredPosition.y : c->anchoredPosition.x;
  const float scrolled = IsVertical() ? position - _ContentStart : _ContentStart - position;
  const int first = static_cast<int>(std::floor(scrolled / pitch));
  // With 10 cells and room for 4 the result is at most 6, so the last cells fill the view. A pull
  // back past the start gives a negative floor, raised to 0.
  return std::clamp(first, 0, std::max(0, totalCount - Capacity()));
}

engine::RectTransform* LoopScrollRect::TakeCell() {
  while (!_Pool.empty()) {
    engine::Ref<engine::RectTransform> cell = _Pool.back();
    _Pool.pop_back();
    if (cell) return cell.get();
  }
  engine::GameObject* prefab = prefabSource.get();
  engine::RectTransform* parent = content.get();
  if (!prefab || !parent) return nullptr;
  engine::GameObject* copy = FileSystem::InstantiateObject(prefab);
  if (!copy) return nullptr;
  engine::RectTransform* cell = copy->GetComponent<engine::RectTransform>();
  if (!cell) {
    engine::Log::Warningf("[LoopScrollRect] '{}': the cell template has no rectangle", gameObject()->name());
    engine::Destroy(copy);
    return nullptr;
  }
  copy->transform()->SetParent(parent->transform(), false);
  return cell;
}

void LoopScrollRect::ClearCells() {
  for (const auto& cell : _Cells) {
    if (!cell) continue;
    EngineHelper::SetActivity(cell->gameObject(), false);
    _Pool.push_back(cell);
  }
  // _First stays as it was, so RefreshCells can still show the same place, while the empty _Cells
  // stops OnScrolled from bringing cells back.
  _Cells.clear();
}

void LoopScrollRect::ShowFrom(int inFirst) {
  // The old cells must be in the pool before new ones are taken, or each scroll would make more
  // copies.
  ClearCells();
  // A template placed in the list itself stays hidden.
  if (engine::GameObject* prefab = prefabSource.get()) {
    for (engine::Transform* t = prefab->transform()->parent(); t; t = t->parent())
      if (t == transform()) {
        EngineHelper::SetActivity(prefab, false);
        break;
      }
  }
  _First = std::max(0, inFirst);
  const int last = std::min(totalCount, _First + Capacity());
  const float pitch = Pitch();
  for (int i = _First; i < last; ++i) {
    engine::RectTransform* cell = TakeCell();
    if (!cell) break;
    const float offset = static_cast<float>(i) * pitch;
    cell->SetAnchoredPosition3D(IsVertical() ? engine::Vector3{0, -offset, 0} : engine::Vector3{offset, 0, 0});
    // The pool hands cells back last in, first out, so sibling order is set again to follow index
    // order.
    cell->transform()->SetAsLastSibling();
    EngineHelper::SetActivity(cell->gameObject(), true);
    _Cells.emplace_back(cell);
    if (ItemDisplayAction) ItemDisplayAction(cell->transform(), i);
  }
}

void LoopScrollRect::RefillCells(int inOffset) {
  engine::RectTransform* c = content.get();
  if (!c) {
    engine::Log::Warningf("[LoopScrollRect] '{}' has no content to hold its cells", gameObject()->name());
    return;
  }
  const float pitch = Pitch();
  // Read once, before the first move below; a later reading would include the scroll and shift the
  // indexes.
  if (!_HasStart) {
    _ContentStart = IsVertical() ? c->anchoredPosition.y : c->anchoredPosition.x;
    _HasStart = true;
  }
  if (pitch > 0) {
    // Spacing lies between cells, so the last one's is taken off: 10 cells of 100 with spacing 5
    // need 10 * 105 - 5 = 1045. An empty list would give -5 and is held at 0.
    const float length = std::max(0.0f, static_cast<float>(totalCount) * pitch - spacing);
    c->SetSizeWithCurrentAnchors(IsVertical() ? engine::RectTransform::Axis::Vertical
                                              : engine::RectTransform::Axis::Horizontal,
                                 length);
  }
  const int offset = std::clamp(inOffset, 0, std::max(0, totalCount - 1));
  // The content goes where the first cell asked for starts the view.
  if (pitch > 0) {
    const float moved = static_cast<float>(std::min(offset, std::max(0, totalCount - Capacity()))) * pitch;
    engine::Vector3 position = c->anchoredPosition3D();
    if (IsVertical())
      position.y = _ContentStart + moved;
    else
      position.x = _ContentStart - moved;
    c->SetAnchoredPosition3D(position);
  }
  ShowFrom(pitch > 0 ? FirstInView() : 0);
}

// Content length and position are untouched here; a changed totalCount needs RefillCells to adjust
// them.
void LoopScrollRect::RefreshCells() { ShowFrom(_First); }

void LoopScrollRect::OnScrolled() {
  const int first = FirstInView();
  if (first != _First && !_Cells.empty()) ShowFrom(first);
}
