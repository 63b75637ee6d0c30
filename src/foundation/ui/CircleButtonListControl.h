#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

#include <boost/describe.hpp>

#include <string_view>
#include <vector>

class CircleButtonListControl;

// A button on a wheel: it stays upright while the wheel turns and shrinks
// with its distance from the wheel's marker (7.5% per unit).
class CircleObject : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "CircleObject";

  int TargetAngle = 0;
  engine::Ref<CircleButtonListControl> CircleControl;
  // Its own rectangle, taken when it first runs.
  engine::Ref<engine::RectTransform> RectTrans;

 protected:
  void Start() override { RectTrans = GetComponent<engine::RectTransform>(); }
  void Update() override;
};
BOOST_DESCRIBE_STRUCT(CircleObject, (engine::Behaviour), (TargetAngle, CircleControl))

// A wheel of buttons turned by dragging: each drag event turns it Speed
// degrees about its z axis, counter-clockwise for a step upward, clockwise
// otherwise (a still pointer included). Letting go hands the angle of the
// button nearest the marker to TargetAngle; the wheel does not move by
// itself afterwards.
class CircleButtonListControl : public engine::Behaviour,
                                public engine::IPointerDownHandler,
                                public engine::IDragHandler,
                                public engine::IPointerUpHandler,
                                public engine::IPointerExitHandler {
 public:
  static constexpr std::string_view kTypeName = "CircleButtonListControl";

  // Marks the chosen place.
  engine::Ref<CircleObject> TargetObject;
  engine::Ref<engine::RectTransform> CircleRectTrans;
  float Speed = 1.5f;
  // The marker's world position, read when the wheel first runs.
  engine::Vector3 TargetPosition;
  engine::Vector3 LastFingerPosition{1, 1, 1};
  bool IsUpdate = false;
  int TargetAngle = 0;
  std::vector<engine::Ref<CircleObject>> CircleObjectList;

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData&) override { OnUp(); }
  void OnPointerExit(engine::PointerEventData&) override { OnUp(); }
  void OnUp();
  // The button nearest the marker (the first of two as near), or null.
  CircleObject* GetTarget() const;

 protected:
  void Start() override;
};
BOOST_DESCRIBE_STRUCT(CircleButtonListControl, (engine::Behaviour),
                      (TargetObject, CircleRectTrans, Speed, LastFingerPosition, TargetAngle))
