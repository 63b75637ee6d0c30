/*
 * Opens the element chart on the top canvas and hides it again on close.
 */
#include "lobby/stages/AdventureAttPanel.h"

#include "engine/core/Log.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/ui/CanvasControl.h"

#include <string>

void AdventureAttPanel::ShowPanel(std::function<void(AdventureAttPanel*)> inCallback) {
  CanvasControl* canvas = CanvasControl::TopCanva();
  if (!canvas) {
    engine::Log::Warning("[AdventureAttPanel] no canvas to open the panel on");
    if (inCallback) inCallback(nullptr);
    return;
  }
  canvas->ShowPanelAsync<AdventureAttPanel>(std::string(Name), [callback = std::move(inCallback)](AdventureAttPanel* panel) {
    // OnClose only deactivates the object, so a panel handed back after a close has to be switched
    // on again before the callback gets it.
    if (panel) EngineHelper::SetActivity(panel->gameObject(), true);
    if (callback) callback(panel);
  });
}

void AdventureAttPanel::OnClose() { EngineHelper::SetActivity(gameObject(), false); }
