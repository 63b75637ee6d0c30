/*
 * Scrolls by shifting the content's rectangle against the view's. Drags and SetNormalizedPosition
 * both end in MoveContent, which limits the shift, applies it and raises onValueChanged. The
 * normalized position is computed from the two rectangles on each call, so there is no stored copy
 * to keep in step.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/runtime/Time.h"

#include <algorithm>

namespace engine {

Rect ScrollRect::ViewRect() const {
  if (const RectTransform* view = viewport.get()) return view->WorldRect();
  return RectTransform::WorldRectOf(*gameObject());
}

Vector2 ScrollRect::normalizedPosition() const {
  const RectTransform* c = content.get();
  if (!c) return {};
  const Rect view = ViewRect(), rect = c->WorldRect();
  auto axis = [](float viewMin, float viewSize, float contentMin, float contentSize) {
    const float range = contentSize - viewSize;
    // A view from 0 of size 100 over content from -50 of size 300 gives 50 / 200 = 0.25. Content
    // no larger than the view reads as 0, which also avoids dividing by zero.
    return range <= 0 ? 0.0f : Mathf::Clamp01((viewMin - contentMin) / range);
  };
  return {axis(view.x, view.width, rect.x, rect.width), axis(view.y, view.height, rect.y, rect.height)};
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
  RectTransform* c = content.get();
  if (!c) return;
  const Rect view = ViewRect(), rect = c->WorldRect();
  // The reverse of normalizedPosition: 0.25 with those sizes puts the content's corner at -50.
  const float wantX = view.x - Mathf::Clamp01(value.x) * std::max(0.0f, rect.width - view.width);
  const float wantY = view.y - Mathf::Clamp01(value.y) * std::max(0.0f, rect.height - view.height);
  MoveContent({horizontal ? wantX - rect.x : 0, vertical ? wantY - rect.y : 0});
}

void ScrollRect::MoveContent(Vector2 offset) {
  RectTransform* c = content.get();
  if (!c) return;
  const Rect view = ViewRect(), rect = c->WorldRect();
  // The content's lower-left corner may go from view.max - size to view.min
  // when it is larger than the view, and stays put otherwise.
  auto clampAxis = [](float delta, float contentMin, float contentSize, float viewMin, float viewSize) {
    if (contentSize <= viewSize) return 0.0f;
    const float lowest = viewMin + viewSize - contentSize, highest = viewMin;
    // If the corner may lie between -200 and 0, a drag of -30 from -190 is cut to -10.
    return Mathf::Clamp(contentMin + delta, lowest, highest) - contentMin;
  };
  const Vector2 applied{clampAxis(offset.x, rect.x, rect.width, view.x, view.width),
                        clampAxis(offset.y, rect.y, rect.height, view.y, view.height)};
  // Pushing against an edge moves nothing and raises no event.
  if (applied == Vector2{}) return;
  c->anchoredPosition = c->anchoredPosition + applied;
  Transform* t = c->transform();
  // The anchored position was written as a plain field, so the transform gets the same shift here.
  t->SetLocalPosition(t->localPosition() + Vector3{applied.x, applied.y, 0});
  onValueChanged.Invoke(gameObject(), normalizedPosition());
}

// Decided once per drag: one that begins while the view is disabled is ignored to its end.
void ScrollRect::OnBeginDrag(PointerEventData&) { dragging_ = isActiveAndEnabled(); }

void ScrollRect::OnDrag(PointerEventData& eventData) {
  if (!dragging_) return;
  const Vector2 step{horizontal ? eventData.delta.x : 0, vertical ? eventData.delta.y : 0};
  MoveContent(step);
  const float dt = Time::unscaledDeltaTime();
  // Taken from the pointer's step before the edges limit it; a frame of zero length keeps the
  // earlier velocity.
  if (dt > 0) velocity_ = step / dt;
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

}  // namespace engine
