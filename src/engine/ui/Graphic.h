#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <boost/describe.hpp>

namespace engine {

// A component that may veto touches on its object's graphics and those below
// it. Implemented beside Component by the types that need it.
class ICanvasRaycastFilter {
 public:
  virtual ~ICanvasRaycastFilter() = default;
  virtual bool IsRaycastLocationValid(Vector2 screenPoint) = 0;
};

// Something drawn on a canvas: an image, a raw image or a text. Headless,
// drawing is its state; a touch meets the topmost active and enabled graphic
// with raycastTarget whose rectangle holds the point, unless a canvas group
// or a raycast filter on it or above it says otherwise.
class Graphic : public Behaviour {
 public:
  Color color = Color::white();
  bool raycastTarget = true;

  // Whether a touch at the point stops at this graphic.
  bool Raycast(Vector2 screenPoint) const;
};
BOOST_DESCRIBE_STRUCT(Graphic, (Behaviour), (color, raycastTarget))

}  // namespace engine
