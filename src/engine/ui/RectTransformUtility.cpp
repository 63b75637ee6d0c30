#include "engine/ui/RectTransformUtility.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

bool UnderCanvas(const GameObject& go) {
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
  return {world.x + world.width * rect.pivot.x, world.y + world.height * rect.pivot.y};
}

void RectTransformUtility::SetPivotPosition(RectTransform& rect, Vector2 screenPoint) {
  rect.anchoredPosition = rect.anchoredPosition + (screenPoint - PivotPosition(rect));
}

}  // namespace engine
