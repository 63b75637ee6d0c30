#pragma once

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "foundation/ui/CanvasControl.h"

#include <functional>
#include <string>

// The screen convention: a screen class derives from UIPanel<Itself> and
// states its template path as
//
//   static constexpr std::string_view Name = "UI/Settings/InputCheckBox";
//
// (and `static constexpr bool IsPopup = true;` for a popup that lives on the
// top canvas instead of the main canvas). It then has
//
//   ShowPanel(onShown)  shows it through the registry (overlay on) and hands
//                       it to onShown to fill, or null when it cannot be had;
//   HidePanel()         fetches it (loading it first when it was never
//                       opened) and runs its ClosePanel, which deactivates it
//                       unless the screen declares its own;
//   IsShow()            it is registered and its object is active.
//
// A screen with arguments declares its own static ShowPanel(...) and calls
// UIPanel::ShowPanel with a lambda that fills the panel.
template <typename Derived>
class UIPanel : public engine::Behaviour {
 public:
  static CanvasControl* Canvas() {
    if constexpr (requires { Derived::IsPopup; }) {
      if constexpr (Derived::IsPopup) return CanvasControl::TopCanva();
    }
    return CanvasControl::Instance();
  }

  static void ShowPanel(std::function<void(Derived*)> onShown = {}, bool showLoading = true) {
    const std::string name(Derived::Name);
    CanvasControl* canvas = Canvas();
    if (!canvas) {
      engine::Log::Warningf("[CanvasControl] {}: no canvas to show it on", name);
      if (onShown) onShown(nullptr);
      return;
    }
    canvas->ShowPanelAsync<Derived>(name, showLoading, [onShown = std::move(onShown)](Derived* panel) {
      if (onShown) onShown(panel);
    });
  }

  static void HidePanel() {
    CanvasControl* canvas = Canvas();
    if (!canvas) return;
    const std::string name(Derived::Name);
    canvas->GetPanelAsync<Derived>(name, [name](Derived* panel) {
      if (!panel) return;
      engine::Log::Infof("[CanvasControl] hide {}", name);
      panel->ClosePanel();
    });
  }

  static bool IsShow() {
    const CanvasControl* canvas = Canvas();
    return canvas && canvas->IsPanelShow(Derived::Name);
  }

  void ClosePanel() { gameObject()->SetActive(false); }
};
