#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Task.h"
#include "foundation/resources/AssetBundleControl.h"
#include "foundation/resources/FileSystem.h"
#include "net/ConnectionUI.h"

#include <boost/describe.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// The panel registry of one UI canvas of a scene: the screens (panels) shown
// on it, one instance per registry name. A screen class names its template
// by a static Name and opens, fetches, queries and hides itself through the
// main canvas (Instance) or, for popups and dialogs, through TopCanva.
//
// A request for a registered name is answered before the call returns. An
// unregistered name is first looked for in the main canvas's own hierarchy
// (a panel placed in the scene), and otherwise its template is loaded
// through the resource loader, cloned under the canvas and registered; the
// connecting overlay covers the load under the mark "Canvas" when asked.
// Concurrent requests for one name share the first clone that completes.
// Every request calls back exactly once, with the panel or with null: a
// missing template, a template without the panel type, or a canvas that went
// away while the template loaded (logged) give null.
//
// Drawing order is sibling order: a new panel is the canvas's last child,
// and ShowPanelAsync moves the panel last on every call. At a scene change
// OnChangeScene clears every canvas but its event system and the loading
// screen.
//
// The registry does not own the panels beyond that: a panel destroyed by
// anyone else counts as unregistered from then on.
//
// Main thread only.
class CanvasControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "CanvasControl";
  // The overlay mark around template loads.
  static constexpr std::string_view kLoadingMark = "Canvas";

  template <typename T>
  using PanelCallback = std::function<void(T*)>;

  CanvasControl() = default;
  // A copy starts with an empty registry.
  CanvasControl(const CanvasControl& other) : Behaviour(other), IsSingleton(other.IsSingleton) {}

  // Set per canvas in the scene: the main canvas, or an extra (top) canvas.
  bool IsSingleton = true;

  // The main canvas: the newest canvas with IsSingleton set; null when none.
  static CanvasControl* Instance();
  // The extra canvases in creation order.
  static std::vector<CanvasControl*> TopCanvas();
  // The first extra canvas, else the main canvas.
  static CanvasControl* TopCanva();

  template <typename T>
  void GetPanelAsync(const std::string& name, PanelCallback<T> callback) {
    GetPanelAsync<T>(name, name, true, std::move(callback));
  }
  template <typename T>
  void GetPanelAsync(const std::string& name, bool showLoading, PanelCallback<T> callback) {
    GetPanelAsync<T>(name, name, showLoading, std::move(callback));
  }
  template <typename T>
  void GetPanelAsync(const std::string& name, const std::string& loadPath, bool showLoading,
                     PanelCallback<T> callback);

  template <typename T>
  void ShowPanelAsync(const std::string& name, PanelCallback<T> callback) {
    ShowPanelAsync<T>(name, name, true, std::move(callback));
  }
  template <typename T>
  void ShowPanelAsync(const std::string& name, bool showLoading, PanelCallback<T> callback) {
    ShowPanelAsync<T>(name, name, showLoading, std::move(callback));
  }
  // The panel is activated and moved on top of its siblings before the
  // callback sees it.
  template <typename T>
  void ShowPanelAsync(const std::string& name, const std::string& loadPath, bool showLoading,
                      PanelCallback<T> callback);

  void AddPanel(const std::string& name, engine::Component* panel);
  bool ContainPanel(std::string_view name) const;
  bool IsPanelShow(std::string_view name) const;
  bool HasAnyPanel() const;

  // Empties the registries and destroys every child of every canvas but the
  // event system and the loading screen: the main canvas first, then the
  // extra canvases in order.
  static void OnChangeScene();
  void DestroyAllUI();

  // The pointer, or the first touch, is over a UI element.
  static bool IsOnUIevent();

  // Forgets the canvases, for a test's fresh runtime.
  static void ResetForTests();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // Registry lookup (step 1) and the scene search (step 2); true when the
  // request was answered.
  template <typename T>
  bool AnswerAtOnce(const std::string& name, const std::string& loadPath, const PanelCallback<T>& callback);
  template <typename T>
  engine::Task ProcssPanelAsync(std::string name, std::string loadPath, bool showLoading, PanelCallback<T> callback);
  engine::Component* Registered(std::string_view name) const;
  void Register(const std::string& name, engine::Component* panel);
  static void RepairFonts(engine::Component* panel) { AssetBundleControl::ResetFont(panel->gameObject()); }

  std::map<std::string, engine::Ref<engine::Component>, std::less<>> _panelMap;
};
BOOST_DESCRIBE_STRUCT(CanvasControl, (engine::Behaviour), (IsSingleton))

namespace canvas_detail {

// Stands for one load in flight. When its task dies before the template
// arrives (the canvas went away), it answers the caller with null in the
// next frame, so every request is answered once.
template <typename T>
struct PendingPanel {
  std::string name;
  std::function<void(T*)> callback;
  bool answered = false;

  void Answer(T* panel) {
    answered = true;
    if (auto call = std::exchange(callback, nullptr)) call(panel);
  }
  ~PendingPanel() {
    if (answered || !callback) return;
    engine::Runtime* runtime = engine::Runtime::Current();
    if (!runtime) return;
    runtime->Post([name = name, call = std::move(callback)] {
      engine::Log::Warningf("[CanvasControl] {}: the canvas went away while the panel loaded", name);
      if (ConnectionUI::IsShow()) ConnectionUI::Hide(CanvasControl::kLoadingMark);
      call(nullptr);
    });
  }
};

inline bool Leaving(const engine::Component* c) {
  return !c || c->IsDestroying() || !c->gameObject() || c->gameObject()->IsDestroying();
}

template <typename T>
T* PanelOf(engine::Component* entry) {
  if (!entry) return nullptr;
  if (T* typed = dynamic_cast<T*>(entry)) return typed;
  return entry->gameObject() ? entry->gameObject()->GetComponent<T>() : nullptr;
}

}  // namespace canvas_detail

template <typename T>
bool CanvasControl::AnswerAtOnce(const std::string& name, const std::string& loadPath,
                                 const PanelCallback<T>& callback) {
  if (engine::Component* entry = Registered(name)) {
    T* panel = canvas_detail::PanelOf<T>(entry);
    if (panel && panel != entry) Register(name, panel);
    if (panel) RepairFonts(panel);
    callback(panel);
    return true;
  }
  constexpr bool isBaseType = std::is_same_v<T, engine::Component> || std::is_same_v<T, engine::Behaviour>;
  if constexpr (!isBaseType) {
    CanvasControl* main = Instance();
    if (name == loadPath && main && main->gameObject()) {
      T* placed = nullptr;
      // A panel on its way out (a scene change this frame) is not found.
      for (T* candidate : main->gameObject()->GetComponentsInChildren<T>(true))
        if (!canvas_detail::Leaving(candidate)) {
          placed = candidate;
          break;
        }
      if (placed) {
        Register(name, placed);
        if (placed->transform()->parent() != transform()) placed->transform()->SetParent(transform(), false);
        RepairFonts(placed);
        callback(placed);
        return true;
      }
    }
  }
  return false;
}

template <typename T>
void CanvasControl::GetPanelAsync(const std::string& name, const std::string& loadPath, bool showLoading,
                                  PanelCallback<T> callback) {
  if (!callback) {
    engine::Log::Errorf("[CanvasControl] {}: a panel request needs a callback", name);
    return;
  }
  if (AnswerAtOnce<T>(name, loadPath, callback)) return;
  if (!isActiveAndEnabled() || IsDestroying()) {
    engine::Log::Warningf("[CanvasControl] {}: the canvas '{}' is not running; no panel", name, this->name());
    callback(nullptr);
    return;
  }
  StartCoroutine(ProcssPanelAsync<T>(name, loadPath, showLoading, std::move(callback)));
}

template <typename T>
void CanvasControl::ShowPanelAsync(const std::string& name, const std::string& loadPath, bool showLoading,
                                   PanelCallback<T> callback) {
  if (!callback) callback = [](T*) {};
  GetPanelAsync<T>(name, loadPath, showLoading, [name, callback = std::move(callback)](T* panel) {
    if (panel) {
      panel->gameObject()->SetActive(true);
      panel->transform()->SetAsLastSibling();
      engine::Log::Infof("[CanvasControl] show {}", name);
    }
    callback(panel);
  });
}

template <typename T>
engine::Task CanvasControl::ProcssPanelAsync(std::string name, std::string loadPath, bool showLoading,
                                             PanelCallback<T> callback) {
  auto pending = std::make_shared<canvas_detail::PendingPanel<T>>();
  pending->name = name;
  pending->callback = std::move(callback);

  if (showLoading) {
    ConnectionUI::Show(kLoadingMark);
    engine::Log::Info("Canvase show ConnectUI " + name);
  }
  auto loaded = std::make_shared<engine::Ref<engine::GameObject>>();
  // Built before the co_yield: GCC 12 destroys temporaries of a co_yield
  // operand twice, which would release the captured state early.
  engine::Task load = FileSystem::Instance().CoLoadGameObjectAsync(
      loadPath, [loaded](engine::GameObject* asset) { *loaded = asset; }, false, false);
  co_yield std::move(load);

  engine::GameObject* asset = loaded->get();
  if (!asset) {
    ConnectionUI::Hide(kLoadingMark);
    pending->Answer(nullptr);
    co_return;
  }
  if (!asset->GetComponent<T>()) {
    engine::Log::Error("Load Resource :" + name + " failed.");
    ConnectionUI::Hide(kLoadingMark);
    pending->Answer(nullptr);
    co_return;
  }
  engine::GameObject* clone = FileSystem::InstantiateObject(asset);
  T* panel = nullptr;
  if (engine::Component* entry = Registered(name)) {
    // A request for the same name finished first: its clone is the panel.
    engine::Destroy(clone);
    panel = canvas_detail::PanelOf<T>(entry);
    if (panel && panel != entry) Register(name, panel);
  } else {
    panel = clone->GetComponent<T>();
    Register(name, panel);
    clone->transform()->SetParent(transform(), false);
  }
  if (panel) RepairFonts(panel);
  pending->Answer(panel);
  ConnectionUI::Hide(kLoadingMark);
}
