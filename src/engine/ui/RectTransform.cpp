/*
 * Computes screen rectangles from anchors, pivot, position and size, on demand and without a
 * cache. WorldRect and WorldRectOf call each other up the parents until a root canvas or a missing
 * parent yields the device screen, so a change to any ancestor shows in the next call. The offset
 * and size setters work backwards from the same formulas.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {

Vector2 RectTransform::offsetMin() const {
  return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y};
}

Vector2 RectTransform::offsetMax() const {
  return {anchoredPosition.x + sizeDelta.x * (1 - pivot.x), anchoredPosition.y + sizeDelta.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMin(Vector2 value) {
  // Moves the min corner and leaves the max corner in place. With pivot 0.5, size 100 and position
  // 0, changing the offset from -50 to -30 gives size 80 and position 10, so the max offset stays
  // 50.
  const Vector2 change = value - offsetMin();
  sizeDelta = sizeDelta - change;
  anchoredPosition = anchoredPosition + Vector2{change.x * (1 - pivot.x), change.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMax(Vector2 value) {
  const Vector2 change = value - offsetMax();
  sizeDelta = sizeDelta + change;
  // The share pivot of the growth goes into the position, which keeps the min corner where it was.
  anchoredPosition = anchoredPosition + Vector2{change.x * pivot.x, change.y * pivot.y};
}

Vector3 RectTransform::anchoredPosition3D() const {
  const float z = gameObject() ? transform()->localPosition().z : 0.0f;
  return {anchoredPosition.x, anchoredPosition.y, z};
}

void RectTransform::SetAnchoredPosition3D(Vector3 value) {
  anchoredPosition = {value.x, value.y};
  // The depth is kept only in the transform; anchoredPosition has no z.
  if (gameObject()) transform()->SetLocalPosition(value);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const GameObject* go = gameObject();
  Transform* parent = go ? go->transform()->parent() : nullptr;
  const Rect p = parent ? WorldRectOf(*parent->gameObject()) : ScreenRect();
  // The anchors already give the element a share of the parent, so only the rest is stored: across
  // a parent 200 wide, a size of 50 needs a sizeDelta of -150.
  if (axis == Axis::Horizontal)
    sizeDelta.x = size - p.width * (anchorMax.x - anchorMin.x);
  else
    sizeDelta.y = size - p.height * (anchorMax.y - anchorMin.y);
}

Rect RectTransform::rect() const {
  const Rect world = WorldRect();
  // The same size seen from the pivot: 100 wide with pivot 0.5 starts at x = -50.
  return Rect(-pivot.x * world.width, -pivot.y * world.height, world.width, world.height);
}

void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  anchoredPosition = {0, 0};
  sizeDelta = {0, 0};
}

Rect RectTransform::ScreenRect() {
  return Rect(0, 0, static_cast<float>(Screen::deviceWidth()), static_cast<float>(Screen::deviceHeight()));
}

Vector2 RectTransform::RenderToScreenPoint(Vector2 renderPoint) {
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  // Without a render size there is no ratio to scale by, and the division would fail.
  if (w <= 0 || h <= 0) return renderPoint;
  return {renderPoint.x * static_cast<float>(Screen::deviceWidth()) / w,
          renderPoint.y * static_cast<float>(Screen::deviceHeight()) / h};
}

Rect RectTransform::WorldRect() const {
  const GameObject* go = gameObject();
  if (!go) return ScreenRect();
  // A root canvas fills the screen whatever its own anchors and size say.
  if (go->GetComponent<Canvas>() && Canvas::IsRoot(*go)) return ScreenRect();
  Transform* parent = go->transform()->parent();
  const Rect p = parent ? WorldRectOf(*parent->gameObject()) : ScreenRect();
  const float minX = p.x + p.width * anchorMin.x, maxX = p.x + p.width * anchorMax.x;
  const float minY = p.y + p.height * anchorMin.y, maxY = p.y + p.height * anchorMax.y;
  const float width = maxX - minX + sizeDelta.x, height = maxY - minY + sizeDelta.y;
  // In a parent spanning 0 to 100, anchors at 0.5, position 10 and size 20 put the pivot at 60;
  // with pivot 0.5 the rectangle runs from 50 to 70.
  const float pivotX = minX + (maxX - minX) * pivot.x + anchoredPosition.x;
  const float pivotY = minY + (maxY - minY) * pivot.y + anchoredPosition.y;
  return Rect(pivotX - width * pivot.x, pivotY - height * pivot.y, width, height);
}

Rect RectTransform::WorldRectOf(const GameObject& go) {
  if (const RectTransform* rect = go.GetComponent<RectTransform>()) return rect->WorldRect();
  if (go.GetComponent<Canvas>() && Canvas::IsRoot(go)) return ScreenRect();
  // An object without a RectTransform takes its parent's rectangle, so plain grouping objects
  // don't disturb the layout below them.
  Transform* parent = go.transform()->parent();
  return parent ? WorldRectOf(*parent->gameObject()) : ScreenRect();
}

}  // namespace engine
