/*
 * Shows the day's remaining rewarded videos and starts the next one. Refresh queries the record
 * through the account's ad manager and writes the counters. A watched video reaches the panel
 * through the hook set by Install, which only raises a static flag; the next Update turns that
 * flag into a Refresh.
 */
#include "sdk/screens/AdMobPanel.h"

#include "app/GameControl.h"
#include "engine/core/Log.h"
#include "foundation/core/EngineHelper.h"
#include "items/screens/drops/ExtraRewardUIControl.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "net/ConnectionUI.h"
#include "sdk/AdModManager.h"
#include "sdk/model/AdMobData.h"
#include "startup/AccountManager.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {
// Null until the game and its account manager exist; callers then do nothing.
AdModManager* Manager() {
  GameControl* game = GameControl::Instance();
  if (!game || !game->AccountManager) return nullptr;
  return game->AccountManager->AdModManager.get();
}
}  // namespace

void AdMobPanel::ShowPanel(std::function<void(AdMobPanel*)> inReady, std::function<void()> inClose) {
  UIPanel::ShowPanel([inReady = std::move(inReady), inClose = std::move(inClose)](AdMobPanel* panel) {
    // onClose is set before inReady runs, so inReady can already rely on it or replace it.
    if (panel && inClose) panel->onClose = inClose;
    if (inReady) inReady(panel);
  });
}

void AdMobPanel::Install() {
  auto& rewarded = AdModManager::Screens.VideoRewarded;
  if (rewarded) return;
  rewarded = [](const std::vector<ItemData>& inGranted) {
    if (!inGranted.empty()) ExtraRewardUIControl::ShowPanel("", inGranted, nullptr, true);
    // Raised even when nothing was granted. The flag is static, so one raised while no panel is
    // open stays up until a panel's next Update.
    isRefresh = true;
  };
}

void AdMobPanel::Refresh() {
  AdModManager* manager = Manager();
  if (!manager) return;
  // The reply may come after the panel is gone, so the callback holds a Ref and tests it before
  // touching the texts. On an error the old texts stay.
  engine::Ref<AdMobPanel> self(this);
  manager->QueryAdMobData([self](const WWWError* inError, const AdMobData* inData) {
    if (inError || !inData || !self) return;
    EngineHelper::SetTextValue(self->TodayCount.get(), std::to_string(AdModManager::MaxCount - inData->Count));
    EngineHelper::SetTextValue(self->RewardCount.get(), std::to_string(AdModManager::RewardCount));
  });
}

void AdMobPanel::Update() {
  if (!isRefresh) return;
  // Lowered before the query, so one reward causes one refresh; a failed query is not repeated on
  // the next frame.
  isRefresh = false;
  Refresh();
}

void AdMobPanel::OnShowAd() {
  AdModManager* manager = Manager();
  if (!manager) return;
  // Without the day's record there is nothing to count what is left: ask
  // for it again, and the player presses once more.
  if (!manager->AdMobData) {
    engine::Log::Warning("[AdMobPanel] no rewarded-video record yet; asking for it again");
    Refresh();
    return;
  }
  // With a MaxCount of 5 and a Count of 3, 2 are left and a video is requested; from a Count of 5
  // on, the press is only logged.
  const int left = AdModManager::MaxCount - manager->AdMobData->Count;
  if (left > 0) {
    ConnectionUI::Show();
    manager->RequestRewardBasedVideo();
  } else {
    engine::Log::Info("ADCOUNT---->" + std::to_string(left));
  }
}

void AdMobPanel::OnClose() {
  LobbyToolBar* bar = LobbyToolBar::Instance();
  // True only with a tool bar, so the branch below can use bar without another null check.
  const bool inHistory = bar && std::any_of(bar->HistoryPanels.begin(), bar->HistoryPanels.end(),
                                            [this](const engine::Ref<engine::GameObject>& panel) {
                                              return panel.get() == gameObject();
                                            });
  // The lobby's button opens the window over the main screen, outside the
  // tool bar's history: Back alone would leave it up with no way out.
  if (inHistory) {
    bar->OnBack();
    return;
  }
  if (bar) bar->OnBack();
  ClosePanel();
}
