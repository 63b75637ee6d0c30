#pragma once

#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"

#include <boost/describe.hpp>

#include <string_view>

namespace engine {

// A view onto content larger than itself, moved by dragging. The content
// moves with the finger along the enabled axes and stops at its edges; there
// is no inertia or elastic overshoot headless, so the content stands still
// from the end of a drag. Moving the content moves its transform too.
class ScrollRect : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  static constexpr std::string_view kTypeName = "ScrollRect";

  Ref<RectTransform> content;
  // The visible area; the scroll view's own rectangle when unset.
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  UIEvent<Vector2> onValueChanged;

  // 0 at the left and bottom edges of the content, 1 at the right and top.
  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 value);
  bool isDragging() const { return dragging_; }
  // Pixels a second of the last drag step, kept after the drag ends until
  // StopMovement (nothing glides on it headless).
  Vector2 velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {}; }

  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;

 private:
  Rect ViewRect() const;
  // Moves the content by the offset, kept within its edges.
  void MoveContent(Vector2 offset);

  bool dragging_ = false;
  Vector2 velocity_;
};
BOOST_DESCRIBE_STRUCT(ScrollRect, (Behaviour), (content, viewport, horizontal, vertical, onValueChanged))

}  // namespace engine
