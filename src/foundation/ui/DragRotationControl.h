#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"

#include <boost/describe.hpp>

#include <string_view>

// Turns a 3D model about its own up axis as the player drags across the
// area: each drag event turns it Speed degrees, one way for a step that
// goes more left than right and the other way for any other step (a still
// pointer included), whatever the step's length. With Auto it turns by
// itself AutoSpeed degrees a frame while no finger is down on the area.
class DragRotationControl : public engine::Behaviour,
                            public engine::IPointerDownHandler,
                            public engine::IDragHandler,
                            public engine::IPointerUpHandler,
                            public engine::IPointerExitHandler {
 public:
  static constexpr std::string_view kTypeName = "DragRotationControl";

  engine::Ref<engine::Transform> Target;
  float Speed = 5;
  bool Auto = false;
  float AutoSpeed = 0.5f;
  engine::Vector3 LastPosition{1, 1, 1};
  bool IsDrag = false;

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData&) override { IsDrag = false; }
  void OnPointerExit(engine::PointerEventData&) override { IsDrag = false; }

 protected:
  void Update() override;
};
BOOST_DESCRIBE_STRUCT(DragRotationControl, (engine::Behaviour), (Target, Speed, Auto, AutoSpeed, LastPosition, IsDrag))
