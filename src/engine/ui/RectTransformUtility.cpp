/*
 * Works out screen positions and bounds of UI elements with plain additions, since points and
 * rectangles share one pixel space. PivotPosition finds the pivot inside the element's WorldRect;
 * SetPivotPosition and the bounds calculation build on it.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

bool UnderCanvas(const GameObject& go) {
  // The walk starts at the object itself, so a canvas on the element counts too.
  for (const Transform* t = go.transform(); t; t = t->parent())
    if (t->gameObject()->GetComponent<Canvas>()) return true;
  return false;
}

}  // namespace

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              Vector3& worldPoint) {
  const GameObject* go = rect.gameObject();
  if (!go || !UnderCanvas(*go)) return false;
  worldPoint = {screenPoint.x, screenPoint.y, go->transform()->position().z};
  return true;
}

Vector2 RectTransformUtility::PivotPosition(const RectTransform& rect) {
  const Rect world = rect.WorldRect();
  // With x 100, width 200 and pivot x 0.25 this gives 150.
  return {world.x + world.width * rect.pivot.x, world.y + world.height * rect.pivot.y};
}

void RectTransformUtility::SetPivotPosition(RectTransform& rect, Vector2 screenPoint) {
  rect.anchoredPosition = rect.anchoredPosition + (screenPoint - PivotPosition(rect));
}

Bounds RectTransformUtility::CalculateRelativeRectTransformBounds(const Transform& root) {
  const GameObject* go = root.gameObject();
  const RectTransform* own = go->GetComponent<RectTransform>();
  const Vector2 origin = own ? PivotPosition(*own) : RectTransform::WorldRectOf(*go).center();
  std::vector<RectTransform*> rects = go->GetComponentsInChildren<RectTransform>(false);
  // The search above takes active objects only, so an inactive root's own rectangle is added by
  // hand.
  if (own && !go->activeInHierarchy()) rects.insert(rects.begin(), const_cast<RectTransform*>(own));
  if (rects.empty()) return Bounds();
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool first = true;
  for (const RectTransform* rect : rects) {
    const Rect r = rect->WorldRect();
    const float x0 = r.x - origin.x, y0 = r.y - origin.y;
    // The first rectangle seeds the extremes; starting from the zeros would stretch a box of 20 to
    // 50 into 0 to 50.
    if (first) {
      minX = x0, minY = y0, maxX = x0 + r.width, maxY = y0 + r.height;
      first = false;
      continue;
    }
    minX = std::min(minX, x0), minY = std::min(minY, y0);
    maxX = std::max(maxX, x0 + r.width), maxY = std::max(maxY, y0 + r.height);
  }
  // Extremes of -50 and 150 become centre 50 and size 200.
  return Bounds(Vector3((minX + maxX) / 2, (minY + maxY) / 2, 0), Vector3(maxX - minX, maxY - minY, 0));
}

}  // namespace engine
