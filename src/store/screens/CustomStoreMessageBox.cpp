/*
 * Decides whether the store's advertisement may appear, draws it and leads on to the store hub.
 * ShowPanel goes through its conditions, opens the panel and notes the day; Awake puts in the
 * picture whose presence ShowPanel has checked; OnClick closes the box and opens the hub on its
 * custom-store page.
 */
#include "store/screens/CustomStoreMessageBox.h"

#include "app/GameControl.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/TimeHelper.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"
#include "startup/model/VersionControlManager.h"
#include "store/CustomStoreLines.h"
#include "store/CustomStoreManager.h"
#include "store/screens/StoreUIControl.h"

#include <string>

void CustomStoreMessageBox::ShowPanel() {
  GameControl* game = GameControl::Existing();
  if (!game || !game->AccountManager || !game->AccountData()) return;
  const ::VersionControlManager* switches = game->AccountManager->VersionControlManager.get();
  if (!switches || !switches->IsVersionActive(VersionControlManager::CustomStore)) return;
  if (!game->AccountData()->CheckScenePass("6")) return;
  const CustomStoreManager* store = CustomStoreLines::Manager();
  if (!store || store->GetImageTexture().empty()) return;
  const int today = TimeHelper::NowTime().DayOfYear();
  // The default of -1 equals no day of the year, so a player with no stored day passes.
  if (engine::PlayerPrefs::GetInt(OpenMessageBoxDate, -1) == today) return;
  UIPanel::ShowPanel([today](CustomStoreMessageBox* panel) {
    if (!panel) return;
    // Stored only once the panel exists, so an opening that fails does not use up today's showing.
    engine::PlayerPrefs::SetInt(OpenMessageBoxDate, today);
    panel->gameObject()->SetActive(true);
  });
}

void CustomStoreMessageBox::Awake() {
  const CustomStoreManager* store = CustomStoreLines::Manager();
  if (engine::RawImage* image = RawImage.get(); image && store)
    image->texture = EngineHelper::Base64ToTexture(store->GetImageTexture());
}

void CustomStoreMessageBox::OnClick() {
  ClosePanel();
  CanvasControl* canvas = CanvasControl::Instance();
  if (!canvas) return;
  canvas->ShowPanelAsync<StoreUIControl>(std::string(StoreUIControl::Name), true, [](StoreUIControl* hub) {
    if (!hub) return;
    hub->IsDynamicStore = true;
    hub->RefreshOnEnable();
    hub->OnCustomStore();
    if (LobbyToolBar* bar = LobbyToolBar::Instance()) bar->ShowPanel(hub->gameObject(), true);
  });
}
