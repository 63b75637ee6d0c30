#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <boost/describe.hpp>

#include <map>
#include <string_view>
#include <vector>

namespace engine {

// One pointer (a finger, or the mouse with id -1) as the UI sees it.
struct PointerEventData {
  int pointerId = -1;
  Vector2 position;
  Vector2 delta;
  Vector2 pressPosition;
  // The topmost touch target under the pointer, and the object that took the
  // press, the drag and the hover (each the nearest handler of its kind from
  // the target upward).
  Ref<GameObject> pointerCurrentRaycast;
  Ref<GameObject> pointerPress;
  Ref<GameObject> rawPointerPress;
  Ref<GameObject> pointerDrag;
  Ref<GameObject> pointerEnter;
  bool eligibleForClick = false;
  bool dragging = false;
};

// What a component implements, beside Component, to receive pointer events.
// An event goes to the nearest object from the touched graphic upward whose
// components take that kind.
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

// Turns touches into pointer events on the UI: down and up on the pressed
// object, a click when the finger lifts over the object it pressed, enter and
// exit as the finger moves, and a drag once the finger has moved
// pixelDragThreshold pixels from where it went down. A drag taken by another
// object than the pressed one (a scroll view around a button) cancels the
// click.
//
// Touches are read in the update phase, their render pixels taken to the
// device pixels the UI is laid out in; pointer positions and the points
// below are device pixels. The event system in use is the one
// enabled last; the others wait. Tests and tools also press through Click,
// which runs a whole press at once.
//
// Main thread only.
class EventSystem : public Behaviour {
 public:
  static constexpr std::string_view kTypeName = "EventSystem";

  EventSystem() = default;
  // A copy starts with no pointers.
  EventSystem(const EventSystem& other) : Behaviour(other), pixelDragThreshold(other.pixelDragThreshold) {}

  int pixelDragThreshold = 10;

  static EventSystem* current();

  // The touch targets under the point, topmost first; none beside the
  // screen.
  static std::vector<GameObject*> RaycastAll(Vector2 screenPoint);
  static GameObject* RaycastTop(Vector2 screenPoint);

  // Whether the pointer (a finger that is down, or the mouse at its last
  // position) is over a touch target.
  bool IsPointerOverGameObject(int pointerId = -1) const;

  // A press and release of the mouse at the point, at once. Returns the touch
  // target it met, or null.
  GameObject* ClickAt(Vector2 screenPoint);
  // The same at the centre of the part of the object's rectangle that lies
  // on the screen. True when the press met the object or something inside
  // it; false (logged) when another object covered it (then `met`, when
  // given, is what the press met instead, or null where it met nothing), or
  // it is inactive or wholly off the screen (then nothing is pressed).
  bool Click(GameObject& target, GameObject** met = nullptr);

  // The pointer's state while it is down (and the mouse's after a click).
  const PointerEventData* Pointer(int pointerId) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Press(PointerEventData& data, Vector2 position);
  void Move(PointerEventData& data, Vector2 position);
  void Release(PointerEventData& data, Vector2 position);
  void UpdateHover(PointerEventData& data, GameObject* target);

  std::map<int, PointerEventData> pointers_;
};
BOOST_DESCRIBE_STRUCT(EventSystem, (Behaviour), (pixelDragThreshold))

namespace ui {

// Clicks the active object at the path ("Canvas/MessageBox/Yes") through the
// current event system, as a player's tap at the centre of what the screen
// shows of it would. False, with a
// log line, when there is no such object or no event system, or when
// something else covers it.
bool Click(std::string_view path);

}  // namespace ui

}  // namespace engine
