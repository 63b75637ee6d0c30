/*
 * Keeps track of the main canvas and the extra canvases, and of the panels registered on each.
 * Awake enters a canvas in one of two function-local statics and OnDestroy takes it out. Both hold
 * engine references, so a canvas that is gone reads as null. Lookups by name all go through
 * Registered, which hides panels being destroyed; a scene change empties each registry before its
 * objects go.
 */
#include "foundation/ui/CanvasControl.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "foundation/ui/NewLoadingPanel.h"
#include "foundation/ui/UIFramework.h"

#include <algorithm>

namespace {

engine::Ref<CanvasControl>& MainCanvas() {
  static engine::Ref<CanvasControl> main;
  return main;
}

std::vector<engine::Ref<CanvasControl>>& ExtraCanvases() {
  static std::vector<engine::Ref<CanvasControl>> extra;
  return extra;
}

}  // namespace

CanvasControl* CanvasControl::Instance() { return MainCanvas().get(); }

std::vector<CanvasControl*> CanvasControl::TopCanvas() {
  auto& extra = ExtraCanvases();
  // Dead references are dropped first, so the returned list holds no null and its front is the
  // oldest living extra canvas.
  std::erase_if(extra, [](const engine::Ref<CanvasControl>& c) { return !c; });
  std::vector<CanvasControl*> out;
  for (const auto& c : extra) out.push_back(c.get());
  return out;
}

CanvasControl* CanvasControl::TopCanva() {
  const auto extra = TopCanvas();
  return extra.empty() ? Instance() : extra.front();
}

void CanvasControl::ResetForTests() {
  MainCanvas().reset();
  ExtraCanvases().clear();
}

void CanvasControl::Awake() {
  UIFramework::Install();
  if (IsSingleton) {
    // A later main canvas simply replaces this one; OnDestroy compares before resetting, so the
    // replaced canvas cannot clear its successor.
    MainCanvas() = this;
    return;
  }
  auto& extra = ExtraCanvases();
  if (std::none_of(extra.begin(), extra.end(), [this](const auto& c) { return c.get() == this; }))
    extra.emplace_back(this);
}

void CanvasControl::Start() {
  ConnectionUI::Hide("");
  if (engine::EventSystem* events = engine::EventSystem::current()) events->pixelDragThreshold = 10;
}

void CanvasControl::OnDestroy() {
  if (MainCanvas().get() == this) {
    DestroyAllUI();
    MainCanvas().reset();
  }
  std::erase_if(ExtraCanvases(), [this](const auto& c) { return !c || c.get() == this; });
}

engine::Component* CanvasControl::Registered(std::string_view name) const {
  auto it = _panelMap.find(name);
  // The entry of a dying panel may stay in the map: it reads as missing until Register overwrites
  // it or the map is cleared.
  if (it == _panelMap.end() || canvas_detail::Leaving(it->second.get())) return nullptr;
  return it->second.get();
}

void CanvasControl::Register(const std::string& name, engine::Component* panel) { _panelMap[name] = panel; }

void CanvasControl::AddPanel(const std::string& name, engine::Component* panel) {
  if (panel) Register(name, panel);
}

bool CanvasControl::ContainPanel(std::string_view name) const { return Registered(name) != nullptr; }

bool CanvasControl::IsPanelShow(std::string_view name) const {
  const engine::Component* panel = Registered(name);
  // Only the panel's own active flag counts, not that of its parents.
  return panel && panel->gameObject()->activeSelf();
}

bool CanvasControl::HasAnyPanel() const {
  return std::any_of(_panelMap.begin(), _panelMap.end(),
                     [](const auto& entry) { return !canvas_detail::Leaving(entry.second.get()); });
}

void CanvasControl::OnChangeScene() {
  engine::Log::Info("[CanvasControl] scene change: the canvases are cleared");
  if (CanvasControl* main = Instance()) main->DestroyAllUI();
  for (CanvasControl* extra : TopCanvas()) extra->DestroyAllUI();
}

void CanvasControl::DestroyAllUI() {
  _panelMap.clear();
  // The children are gathered before any of them is touched, so nothing that happens on
  // deactivation or destruction can shift the indices of the loop.
  std::vector<engine::GameObject*> doomed;
  engine::Transform* self = transform();
  for (int i = 0; i < self->childCount(); ++i) {
    engine::GameObject* child = self->GetChild(i)->gameObject();
    if (child->GetComponent<engine::EventSystem>() || child->GetComponent<NewLoadingPanel>()) continue;
    doomed.push_back(child);
  }
  for (engine::GameObject* child : doomed) child->SetActive(false);
  for (engine::GameObject* child : doomed) engine::Destroy(child);
}

bool CanvasControl::IsOnUIevent() {
  const engine::EventSystem* events = engine::EventSystem::current();
  if (!events) return false;
  if (events->IsPointerOverGameObject(-1)) return true;
  // The count is checked first because GetTouch(0) needs at least one touch.
  return engine::Input::touchCount() > 0 && events->IsPointerOverGameObject(engine::Input::GetTouch(0).fingerId);
}
