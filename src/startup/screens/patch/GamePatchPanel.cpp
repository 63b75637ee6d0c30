/*
 * Opens the patch screen, lets the download start only after the network check, and copies the
 * patch controller's state into the widgets frame by frame. Data flows one way: Update reads the
 * controller and never writes to it. OnEnable and OnDisable bracket the time on screen by
 * narrowing and widening what the main camera draws.
 */
#include "startup/screens/patch/GamePatchPanel.h"

#include "app/GameControl.h"
#include "app/LoginServices.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UIEvent.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/TextSource.h"
#include "foundation/ui/MessageBoxControl.h"
#include "foundation/ui/UIServices.h"
#include "startup/patch/GamePatchControl.h"

#include <algorithm>

namespace {

// A culling mask has one bit per layer: layer 5, for example, gives 1 << 5, which is 32. In the
// mask below, -1 has every bit set.
constexpr int kUILayerMask = 1 << static_cast<int>(GameControl::LayerEnum::UI);
constexpr int kAllLayersMask = -1;

}  // namespace

void GamePatchPanel::RegisterTypes() {
  engine::ComponentRegistry::Register<GamePatchPanel>();
  engine::UIHandlers::Register<GamePatchPanel>("OnTapPaly", &GamePatchPanel::OnTapPaly);
}

void GamePatchPanel::ShowPanel(std::function<void()> inCallback) {
  UIPanel::ShowPanel([inCallback = std::move(inCallback)](GamePatchPanel* panel) {
    if (panel) {
      EngineHelper::SetActivity(panel->Progress.get(), true);
      EngineHelper::SetActivity(panel->TapPlay.get(), false);
    } else {
      engine::Log::Warningf("[GamePatchPanel] {} cannot be shown; the patch goes on without it", Name);
    }
    // Runs on both paths, so a panel that cannot be shown does not skip the player's consent.
    CheckWiFi(inCallback);
  });
}

void GamePatchPanel::CheckWiFi(std::function<void()> inCallback) {
  if (EngineHelper::IsWiFi()) {
    if (inCallback) inCallback();
    return;
  }
  MessageBoxControl* box = MessageBoxControl::CheckMessage(
      TextSource::Get("UI_MsgBox_Msg"), TextSource::Get("UI_GamePatch_WiFiMsg"),
      [inCallback](MessageBoxResult result) {
        // Tests for Yes rather than for No, so any further way of closing the box also counts as a
        // refusal.
        if (result != MessageBoxResult::Yes) {
          engine::Log::Info("[GamePatchPanel] no download over the mobile network; the game quits");
          GameControl::DirectQuitGame();
          return;
        }
        if (inCallback) inCallback();
      });
  // With a box open the decision now rests with its callback, and the quit below must not run.
  if (box) return;
  // Nobody can be asked, and nothing may be downloaded without a Yes.
  engine::Log::Error("[GamePatchPanel] no message box to ask about the mobile network; the game quits");
  GameControl::DirectQuitGame();
}

void GamePatchPanel::Hide() { HidePanel(); }

// Does nothing without a canvas or a panel, and inCallback is then dropped. Otherwise it replaces
// the callback of an earlier call.
void GamePatchPanel::ShowTapPlay(std::function<void()> inCallback) {
  CanvasControl* canvas = Canvas();
  if (!canvas) return;
  canvas->GetPanelAsync<GamePatchPanel>(std::string(Name), [inCallback = std::move(inCallback)](GamePatchPanel* panel) {
    if (!panel) return;
    EngineHelper::SetActivity(panel->Progress.get(), false);
    EngineHelper::SetActivity(panel->TapPlay.get(), true);
    panel->ClickCallback = inCallback;
  });
}

void GamePatchPanel::OnTapPaly() {
  if (ClickCallback) ClickCallback();
}

// Runs each time the panel becomes active, so a reused panel starts again with the checking text
// and a nearly empty bar.
void GamePatchPanel::OnEnable() {
  GameControl::ResumeGame();
  UIServices::Current().LimitMainCamera(kUILayerMask);
  if (auto& play = LoginServices::Current().SoundControl.PlayBGM; play && !BGM.empty()) play(BGM);
  EngineHelper::SetTextValue(ProgressText.get(), TextSource::Get("UI_GamePatch_Checking"));
  if (ProgressBar) ProgressBar->fillAmount = 0.01f;
}

void GamePatchPanel::OnDisable() { UIServices::Current().LimitMainCamera(kAllLayersMask); }

void GamePatchPanel::Update() {
  const auto control = GamePatchControl::Current();
  // Leaves the texts and the bar as they are between two steps, instead of clearing them.
  if (!control || !control->Downloading) return;
  const float target = control->DownloadPatchProgress / 100.0f;
  if (NowProgress > target) NowProgress = target;
  EngineHelper::SetTextValue(FileName.get(), control->DownloadPatchFile);
  // Closes a share of the remaining gap equal to the frame time: from 0.01 toward 1 with a frame
  // of 0.1 s, the bar moves by 0.099 to 0.109. The clamp keeps a frame longer than a second from
  // overshooting the target.
  NowProgress += (target - NowProgress) * std::clamp(engine::Time::deltaTime(), 0.0f, 1.0f);
  EngineHelper::SetTextValue(ProgressText.get(), control->DownloadPatchString);
  if (ProgressBar) ProgressBar->fillAmount = NowProgress;
}

namespace {
// The shipped template names the panel's type, so the type is known to
// whoever loads the template.
[[maybe_unused]] const bool kTypesRegistered = (GamePatchPanel::RegisterTypes(), true);
}  // namespace
