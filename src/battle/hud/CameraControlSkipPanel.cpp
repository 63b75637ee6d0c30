/*
 * Shows the skip panel and fills in the boss's name through the canvas, whose answers arrive by
 * callback. While the panel is enabled the tutorial overlay is hidden, and it comes back when the
 * panel is disabled.
 */
#include "battle/hud/CameraControlSkipPanel.h"

#include "foundation/core/EngineHelper.h"
#include "foundation/ui/CanvasControl.h"

namespace {

void ShowTeachingOverlay(bool inShow) {
  if (!CameraControlSkipPanel::TeachingOverlay) return;
  if (engine::GameObject* overlay = CameraControlSkipPanel::TeachingOverlay()) overlay->SetActive(inShow);
}

}  // namespace

void CameraControlSkipPanel::ShowUI(std::function<void(CameraControlSkipPanel*)> inCallback) {
  CanvasControl* canvas = CanvasControl::Instance();
  // Without a canvas the callback still runs, at once and with null, so the caller gets an answer
  // either way.
  if (!canvas) {
    if (inCallback) inCallback(nullptr);
    return;
  }
  canvas->ShowPanelAsync<CameraControlSkipPanel>(std::string(Name), [inCallback](CameraControlSkipPanel* inPanel) {
    if (inCallback) inCallback(inPanel);
  });
}

void CameraControlSkipPanel::ShowBossName(const std::string& inName) {
  CanvasControl* canvas = CanvasControl::Instance();
  if (!canvas) return;
  canvas->GetPanelAsync<CameraControlSkipPanel>(std::string(Name), [inName](CameraControlSkipPanel* inPanel) {
    if (!inPanel) return;
    EngineHelper::SetTextValue(inPanel->BossName.get(), inName);
    EngineHelper::SetActivity(inPanel->BossRoot.get(), true);
  });
}

void CameraControlSkipPanel::OnEnable() {
  ShowTeachingOverlay(false);
  // Enabling the panel clears the boss part, so ShowBossName has to come after the panel is shown;
  // a name put on earlier would be hidden here.
  EngineHelper::SetActivity(BossRoot.get(), false);
}

void CameraControlSkipPanel::OnDisable() {
  ShowTeachingOverlay(true);
  EngineHelper::SetActivity(BossRoot.get(), false);
}
