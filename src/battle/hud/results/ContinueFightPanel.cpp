/*
 * Asks the player whether to fight on and takes silence as yes. ShowPanel puts the caller's
 * callback on the panel and activates it, OnEnable starts the countdown, and countdown, OnOK and
 * OnCancel all end in Answer, which calls the callback and closes the panel. A missing canvas or
 * panel is answered with no, so the caller still gets a reply.
 */
#include "battle/hud/results/ContinueFightPanel.h"

#include "battle/stage/LoadLevelInfo.h"
#include "battle/stage/StageControl.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Time.h"
#include "foundation/core/EngineHelper.h"

#include <string>
#include <utility>

void ContinueFightPanel::ShowPanel(std::function<void(bool)> inCallback) {
  CanvasControl* canvas = Canvas();
  if (!canvas) {
    engine::Log::Warning("[ContinueFightPanel] no canvas: no continuous fight");
    if (inCallback) inCallback(false);
    return;
  }
  canvas->GetPanelAsync<ContinueFightPanel>(std::string(Name), false,
                                           [callback = std::move(inCallback)](ContinueFightPanel* panel) {
                                             if (!panel) {
                                               if (callback) callback(false);
                                               return;
                                             }
                                             panel->Callback = callback;
                                             // A prompt used before in this scene counts down again.
                                             if (!panel->gameObject()->activeSelf()) panel->gameObject()->SetActive(true);
                                           });
}

void ContinueFightPanel::OnEnable() { StartCoroutine(CoCountdown()); }

engine::Task ContinueFightPanel::CoCountdown() {
  const float start = engine::Time::realtimeSinceStartup();
  int shown = kCountdownSeconds;
  EngineHelper::SetTextValue(ContinuousFightTime.get(), std::to_string(shown));
  for (;;) {
    co_yield nullptr;
    // Whole seconds count, so 4 stays until a full second has passed, 3.9 s still shows 1, and at
    // 4 s the loop ends before a 0 could appear.
    const int passed = static_cast<int>(engine::Time::realtimeSinceStartup() - start);
    if (passed >= kCountdownSeconds) break;
    if (kCountdownSeconds - passed != shown) {
      shown = kCountdownSeconds - passed;
      EngineHelper::SetTextValue(ContinuousFightTime.get(), std::to_string(shown));
    }
  }
  OnOK();
}

void ContinueFightPanel::Answer(bool inGoOn) {
  // The field is emptied before the call, so a second answer finds no callback and only closes the
  // panel.
  if (auto callback = std::exchange(Callback, nullptr)) callback(inGoOn);
  ClosePanel();
}

void ContinueFightPanel::OnOK() { Answer(true); }

void ContinueFightPanel::OnCancel() {
  // Both switches go off before the answer, so the callback already sees them off.
  engine::PlayerPrefs::SetInt(ContinuousFightKey, 0);
  if (StageControl* stage = StageControl::Current(); stage && stage->CurrentLevelInfo)
    stage->CurrentLevelInfo->IsContinuousFight = false;
  Answer(false);
}
