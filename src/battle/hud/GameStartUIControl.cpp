/*
 * Shows a start panel that fires its animation once and switches itself off after HideTime
 * seconds; HidePanel can switch it off earlier through the canvas.
 */
#include "battle/hud/GameStartUIControl.h"

#include "engine/core/GameObject.h"
#include "foundation/ui/CanvasControl.h"

#include <string>

void GameStartUIControl::ShowPanel() {
  if (CanvasControl* canvas = CanvasControl::Instance())
    canvas->ShowPanelAsync<GameStartUIControl>(std::string(Name), [](GameStartUIControl*) {});
}

void GameStartUIControl::HidePanel() {
  if (CanvasControl* canvas = CanvasControl::Instance())
    canvas->GetPanelAsync<GameStartUIControl>(std::string(Name), [](GameStartUIControl* inPanel) {
      if (inPanel) inPanel->gameObject()->SetActive(false);
    });
}

void GameStartUIControl::Start() { StartCoroutine(CoStart()); }

engine::Task GameStartUIControl::CoStart() {
  // The trigger waits for the end of the first frame, and HideTime counts from there, so the panel
  // stays up slightly longer than HideTime.
  co_yield engine::WaitForEndOfFrame{};
  if (GameStartAnimator) GameStartAnimator->SetTrigger("Start");
  co_yield engine::WaitForSeconds{HideTime};
  gameObject()->SetActive(false);
}
