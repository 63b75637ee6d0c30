#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <boost/describe.hpp>

#include <string_view>

namespace engine {

// The layout rectangle of a UI element, kept beside the object's Transform:
// anchors in the parent's rectangle (0..1 on each axis), the pivot inside the
// element, the pivot's offset from the anchors and the size beyond the
// anchors' span, as the engine's usual UI layout has them.
//
// Rectangles are in the device screen's pixels with the origin at the lower
// left. A root canvas covers the whole screen; an object without a
// RectTransform fills its parent. The UI keeps this layout when the game
// renders at a lower resolution, as a canvas scaler keeps it on a phone: the
// layouts are made for the device's screen, and the event system takes
// touches, which come in render pixels, to the device's. Scale and rotation do not enter the
// rectangles: the UI of this game never hit-tests rotated elements.
class RectTransform : public Component {
 public:
  static constexpr std::string_view kTypeName = "RectTransform";

  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 anchoredPosition;
  Vector2 sizeDelta{100, 100};
  Vector2 pivot{0.5f, 0.5f};

  enum class Axis { Horizontal, Vertical };

  // The anchored position with the transform's local z. Code that moves
  // elements sets it here: the transform's local position follows (x and y
  // as the anchored position, as for an element anchored at its parent's
  // pivot), so world positions of the UI move with it.
  Vector3 anchoredPosition3D() const;
  void SetAnchoredPosition3D(Vector3 value);

  // The element's size along the axis becomes `size`, the anchors kept.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // The element's rectangle around its pivot: x and y are the lower-left
  // corner's offset from the pivot.
  Rect rect() const;

  // The lower-left and upper-right corners relative to the anchors.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void SetOffsetMin(Vector2 value);
  void SetOffsetMax(Vector2 value);
  // Anchors at the parent's corners with no offsets.
  void Stretch();

  // The element's rectangle on the screen.
  Rect WorldRect() const;
  // The rectangle of any object: its own, its parent's when it has none, the
  // screen for a root canvas.
  static Rect WorldRectOf(const GameObject& go);
  // The device's screen, which every root canvas covers.
  static Rect ScreenRect();
  // A point in render pixels (a touch) in the device pixels of the UI.
  static Vector2 RenderToScreenPoint(Vector2 renderPoint);
};
BOOST_DESCRIBE_STRUCT(RectTransform, (Component), (anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot))

}  // namespace engine
