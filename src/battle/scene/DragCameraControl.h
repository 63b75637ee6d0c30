#pragma once

#include "engine/core/Component.h"
#include "engine/ui/EventSystem.h"

#include <boost/describe.hpp>

#include <string_view>

// The drag handler of a battle screen area: a drag turns the battle camera
// about the vertical axis by kDegreesPerPixel of horizontal movement, or,
// while auto fight keeps a focus target, aims the main player's charge skill
// along the drag.
//
// Placed by authoring on a touch target; no code creates it. Drags before
// the battle starts, after it ends or without a main player do nothing.
// Main thread only.
class DragCameraControl : public engine::Behaviour, public engine::IDragHandler {
 public:
  static constexpr std::string_view kTypeName = "DragCameraControl";
  static constexpr float kDegreesPerPixel = 0.2f;

  // eventData.delta is the pointer's movement since the last event, in
  // pixels.
  void OnDrag(engine::PointerEventData& eventData) override;
};
BOOST_DESCRIBE_STRUCT(DragCameraControl, (engine::Behaviour), ())
