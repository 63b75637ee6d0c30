#pragma once

#include "engine/core/Math.h"

namespace engine {

class RectTransform;
class Transform;

// Points between the screen and UI elements. The UI's world is the device's
// screen: rectangles are in its pixels from the lower left, as pointer
// positions are, whatever camera draws the canvas, so a UI element's plane
// holds the screen point itself at the element's depth.
class RectTransformUtility {
 public:
  // The screen point on the plane of the element's rectangle. False, and
  // worldPoint untouched, when the element is under no canvas (it has no UI
  // plane).
  static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                 Vector3& worldPoint);
  // Where the element's pivot is on the screen.
  static Vector2 PivotPosition(const RectTransform& rect);
  // Moves the element (its anchored position) so that its pivot lands on the
  // screen point; its anchors and size stay.
  static void SetPivotPosition(RectTransform& rect, Vector2 screenPoint);
  // The box around the rectangles of the object and its active descendants,
  // in the object's own space (its pivot at the origin); empty bounds at the
  // origin when none of them has a rectangle.
  static Bounds CalculateRelativeRectTransformBounds(const Transform& root);
};

}  // namespace engine
