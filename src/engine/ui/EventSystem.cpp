/*
 * Once a frame the current event system turns the touches into Press, Move and Release on the
 * state kept for each finger. These raycast for the topmost graphic, look upward for the nearest
 * handler of the wanted kind, and call it through Execute. ClickAt runs Press and Release back to
 * back on the entry with id -1. Handlers run in the middle of these steps and may destroy objects,
 * so targets are held as Ref and tested again before use.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <set>

namespace engine {

namespace {

// Enabled systems, oldest first; the last one is current.
std::vector<Ref<EventSystem>>& Systems() {
  static std::vector<Ref<EventSystem>> systems;
  return systems;
}

// Components are cast across to the interface H, which need not be related to Component. One that
// is no Behaviour has no enabled state and counts as long as its object is active.
template <typename H>
std::vector<H*> HandlersOn(GameObject* go) {
  std::vector<H*> out;
  if (!go || !go->activeInHierarchy()) return out;
  for (const auto& component : go->components()) {
    H* handler = dynamic_cast<H*>(component.get());
    if (!handler) continue;
    if (auto* behaviour = component->AsBehaviour(); behaviour && !behaviour->isActiveAndEnabled())
      continue;
    out.push_back(handler);
  }
  return out;
}

// The nearest object from `start` upward that takes events of kind H.
template <typename H>
GameObject* GetEventHandler(GameObject* start) {
  for (Transform* t = start ? start->transform() : nullptr; t; t = t->parent())
    if (!HandlersOn<H>(t->gameObject()).empty()) return t->gameObject();
  return nullptr;
}

// Handlers may destroy or deactivate objects as they run; each one is
// checked again before it is called.
template <typename H, typename F>
void Execute(GameObject* go, F&& call) {
  if (!go) return;
  const Ref<GameObject> target(go);
  // This list is taken once, so a handler added during the calls is not reached by this event.
  for (H* handler : HandlersOn<H>(go)) {
    if (!target || !target->activeInHierarchy()) return;
    // An earlier handler may have removed or disabled this one, so it is looked up by address in a
    // fresh list before it is called.
    const auto now = HandlersOn<H>(target.get());
    if (std::find(now.begin(), now.end(), handler) == now.end()) continue;
    call(*handler);
  }
}

}  // namespace

EventSystem* EventSystem::current() {
  auto& systems = Systems();
  std::erase_if(systems, [](const Ref<EventSystem>& s) { return !s; });
  return systems.empty() ? nullptr : systems.back().get();
}

void EventSystem::OnEnable() {
  // Taking itself out first keeps the list free of duplicates and moves a system that is enabled
  // again to the end, where it becomes current.
  std::erase_if(Systems(), [this](const Ref<EventSystem>& s) { return !s || s.get() == this; });
  Systems().emplace_back(this);
}

void EventSystem::OnDisable() {
  // If this one was current, the system enabled before it takes over.
  std::erase_if(Systems(), [this](const Ref<EventSystem>& s) { return !s || s.get() == this; });
}

std::vector<GameObject*> EventSystem::RaycastAll(Vector2 screenPoint) {
  // A finger never lands beside the screen; a point there would slip past
  // every full-screen backdrop to whatever lies under it.
  if (!RectTransform::ScreenRect().Contains(screenPoint)) return {};
  std::vector<Graphic*> drawn;
  // Lowest canvas first and each in hierarchy order, so reading the list from the back meets the
  // topmost graphic first.
  for (Canvas* canvas : Canvas::RootsInDrawOrder())
    for (Graphic* g : canvas->gameObject()->GetComponentsInChildren<Graphic>(false)) drawn.push_back(g);
  std::vector<GameObject*> hits;
  for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
    if (!(*it)->Raycast(screenPoint)) continue;
    GameObject* go = (*it)->gameObject();
    // An object with several graphics under the point is listed once, at the place of its topmost
    // one.
    if (std::find(hits.begin(), hits.end(), go) == hits.end()) hits.push_back(go);
  }
  return hits;
}

GameObject* EventSystem::RaycastTop(Vector2 screenPoint) {
  const auto hits = RaycastAll(screenPoint);
  return hits.empty() ? nullptr : hits.front();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  auto it = pointers_.find(pointerId);
  // The ray is cast anew at the last position, so a panel opened or closed since the last touch
  // event already counts.
  return it != pointers_.end() && RaycastTop(it->second.position) != nullptr;
}

// The result points into pointers_, so it must not be kept past the update that ends the finger.
const PointerEventData* EventSystem::Pointer(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : &it->second;
}

void EventSystem::Update() {
  if (current() != this) return;
  std::set<int> seen;
  for (int i = 0; i < Input::touchCount(); ++i) {
    Touch touch = Input::GetTouch(i);
    // Converted before anything else uses it, since rectangles and stored positions are in device
    // pixels.
    touch.position = RectTransform::RenderToScreenPoint(touch.position);
    seen.insert(touch.fingerId);
    auto found = pointers_.find(touch.fingerId);
    switch (touch.phase) {
      case TouchPhase::Began: {
        // Assigning fresh data drops whatever an earlier touch with the same finger id left
        // behind.
        PointerEventData& data = pointers_[touch.fingerId] = PointerEventData{};
        data.pointerId = touch.fingerId;
        Press(data, touch.position);
        break;
      }
      case TouchPhase::Moved:
        if (found != pointers_.end()) Move(found->second, touch.position);
        break;
      case TouchPhase::Stationary:
        break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled: {
        // A finger that went down and up within one frame is a whole tap.
        if (found == pointers_.end()) {
          found = pointers_.emplace(touch.fingerId, PointerEventData{}).first;
          found->second.pointerId = touch.fingerId;
          Press(found->second, touch.position);
        }
        Release(found->second, touch.position);
        // Hover is cleared after the release, so the object hears up before exit.
        UpdateHover(found->second, nullptr);
        pointers_.erase(touch.fingerId);
        break;
      }
    }
  }
  // Fingers that vanished without an end (the input was reset) are released.
  for (auto it = pointers_.begin(); it != pointers_.end();) {
    // Negative ids belong to ClickAt, which no touch reports; without this test the mouse's state
    // would be dropped at the next update.
    if (it->first < 0 || seen.count(it->first)) {
      ++it;
      continue;
    }
    Release(it->second, it->second.position);
    UpdateHover(it->second, nullptr);
    it = pointers_.erase(it);
  }
}

void EventSystem::Press(PointerEventData& data, Vector2 position) {
  data.delta = {};
  data.position = position;
  data.pressPosition = position;
  GameObject* hit = RaycastTop(position);
  data.pointerCurrentRaycast = hit;
  // Enter handlers run before the down handlers.
  UpdateHover(data, hit);
  data.eligibleForClick = true;
  data.dragging = false;
  GameObject* pressed = GetEventHandler<IPointerDownHandler>(hit);
  if (pressed)
    Execute<IPointerDownHandler>(pressed, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
  else
    pressed = GetEventHandler<IPointerClickHandler>(hit);
  // Set after the down handlers have run, so OnPointerDown does not yet find this press here.
  data.pointerPress = pressed;
  data.rawPointerPress = hit;
  // The drag target is chosen here and kept, even when the finger later leaves it.
  data.pointerDrag = GetEventHandler<IDragHandler>(hit);
}

void EventSystem::Move(PointerEventData& data, Vector2 position) {
  data.delta = position - data.position;
  data.position = position;
  GameObject* hit = RaycastTop(position);
  data.pointerCurrentRaycast = hit;
  UpdateHover(data, hit);
  if (!data.pointerDrag) return;
  if (!data.dragging) {
    const float threshold = static_cast<float>(pixelDragThreshold);
    // Measured from the press, so slow movement adds up. With a threshold of 10, a move of 9
    // pixels gives 81 < 100 and stays a press, while 10 pixels start the drag.
    if ((position - data.pressPosition).sqrMagnitude() < threshold * threshold) return;
    data.dragging = true;
    Execute<IBeginDragHandler>(data.pointerDrag.get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
  }
  // Another object took the drag: the press is over and will not click.
  if (data.pointerPress && data.pointerPress != data.pointerDrag) {
    Execute<IPointerUpHandler>(data.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
  }
  // The move that starts the drag also delivers its first OnDrag, after begin drag and the up
  // event.
  Execute<IDragHandler>(data.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Release(PointerEventData& data, Vector2 position) {
  data.delta = position - data.position;
  data.position = position;
  GameObject* hit = RaycastTop(position);
  data.pointerCurrentRaycast = hit;
  // Looked up before the up handlers run, so the click is judged by what lay under the finger when
  // it lifted.
  GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(hit);
  if (GameObject* pressed = data.pointerPress.get()) {
    Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // pointerPress is read again because an up handler may have destroyed the object. The click
    // also needs the nearest click handler under the finger to be the pressed object itself.
    if (data.eligibleForClick && data.pointerPress && data.pointerPress.get() == clickHandler)
      Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  }
  if (data.dragging && data.pointerDrag)
    Execute<IEndDragHandler>(data.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
  // ClickAt's entry outlives the release, so press and drag are cleared here; pointerEnter stays
  // until the next hover change.
  data.pointerPress = nullptr;
  data.rawPointerPress = nullptr;
  data.pointerDrag = nullptr;
  data.dragging = false;
  data.eligibleForClick = false;
}

void EventSystem::UpdateHover(PointerEventData& data, GameObject* target) {
  GameObject* old = data.pointerEnter.get();
  if (old == target) return;
  // The objects both under the old and the new target stay entered.
  std::vector<GameObject*> oldChain, newChain;
  for (Transform* t = old ? old->transform() : nullptr; t; t = t->parent()) oldChain.push_back(t->gameObject());
  for (Transform* t = target ? target->transform() : nullptr; t; t = t->parent()) newChain.push_back(t->gameObject());
  auto common = [&](GameObject* go) { return std::find(newChain.begin(), newChain.end(), go) != newChain.end(); };
  std::vector<Ref<GameObject>> exits, enters;
  // Both chains run from the object up to its root and stop at the first shared ancestor. Going
  // from A/B/C to A/D, C and B are exited, D is entered, and A hears nothing.
  for (GameObject* go : oldChain) {
    if (common(go)) break;
    exits.emplace_back(go);
  }
  for (GameObject* go : newChain) {
    if (std::find(oldChain.begin(), oldChain.end(), go) != oldChain.end()) break;
    enters.emplace_back(go);
  }
  // Stored before the calls, so handlers already see the new target in the event data.
  data.pointerEnter = target;
  for (const auto& go : exits)
    if (go) Execute<IPointerExitHandler>(go.get(), [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
  for (const auto& go : enters)
    if (go) Execute<IPointerEnterHandler>(go.get(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

GameObject* EventSystem::ClickAt(Vector2 screenPoint) {
  PointerEventData& data = pointers_[-1];
  data.pointerId = -1;
  Press(data, screenPoint);
  // Held as a Ref because the release may destroy the object; the result is then null.
  const Ref<GameObject> hit = data.pointerCurrentRaycast;
  Release(data, screenPoint);
  return hit.get();
}

bool EventSystem::Click(GameObject& target, GameObject** met) {
  if (met) *met = nullptr;
  if (!target.activeInHierarchy()) {
    Log::Warningf("[EventSystem] '{}' is inactive and cannot be clicked", target.name());
    return false;
  }
  // A player taps what the screen shows of the object.
  const Rect rect = RectTransform::WorldRectOf(target);
  const Rect screen = RectTransform::ScreenRect();
  // The overlap of the object and the screen. On a screen 1920 wide, an object from 1900 to 2100
  // is cut to 1900 to 1920 and tapped at x = 1910.
  const float left = std::max(rect.x, screen.x), right = std::min(rect.x + rect.width, screen.x + screen.width);
  const float bottom = std::max(rect.y, screen.y), top = std::min(rect.y + rect.height, screen.y + screen.height);
  // Merely touching the edge, or having no width or height, counts as off the screen.
  if (left >= right || bottom >= top) {
    Log::Warningf("[EventSystem] '{}' lies off the screen and cannot be tapped", target.name());
    return false;
  }
  const Vector2 at{(left + right) / 2, (bottom + top) / 2};
  GameObject* hit = RaycastTop(at);
  // IsChildOf holds for the object itself too, so a hit on its own graphic reaches it.
  const bool reaches = hit && hit->transform()->IsChildOf(target.transform());
  if (!reaches)
    Log::Warningf("[EventSystem] a tap on '{}' meets '{}'", target.name(), hit ? hit->name() : std::string("nothing"));
  if (met) *met = hit;
  // The tap is made even when something covers the target, and the covering object then receives
  // it.
  ClickAt(at);
  return reaches;
}

namespace ui {

bool Click(std::string_view path) {
  GameObject* go = GameObject::Find(path);
  if (!go) {
    Log::Warningf("[EventSystem] no active object at '{}' to click", path);
    return false;
  }
  EventSystem* system = EventSystem::current();
  if (!system) {
    Log::Warningf("[EventSystem] no event system to click '{}' with", path);
    return false;
  }
  return system->Click(*go);
}

}  // namespace ui

}  // namespace engine
