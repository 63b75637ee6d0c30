#include "social/screens/AnnounceUIPanel.h"

#include "app/CustomSetting.h"
#include "app/GameControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/TimeHelper.h"
#include "foundation/core/UrlGuard.h"
#include "net/ConnectionUI.h"
#include "startup/AccountManager.h"
#include "tables/LocalizationText.h"

#include <cmath>
#include <memory>
#include <utility>

namespace {

// The screen size the game captured at its start; the current one before
// there is an application object.
std::pair<double, double> OriginalResolution() {
  if (!GameControl::IsNotInit_ForBot())
    if (GameControl* game = GameControl::Instance(); game->CustomSetting) {
      const auto [w, h] = game->CustomSetting->GetOriginalResolution();
      return {w, h};
    }
  return {static_cast<double>(engine::Screen::width()), static_cast<double>(engine::Screen::height())};
}

}  // namespace

void AnnounceUIPanel::ShowPanel(std::function<void()> inOnClose) {
  auto onClose = std::make_shared<std::function<void()>>(std::move(inOnClose));
  UIPanel::ShowPanel([onClose](AnnounceUIPanel* panel) {
    ConnectionUI::Hide(kTypeName);
    if (!panel) {
      engine::Log::Warning("[AnnounceUIPanel] cannot be shown; going on without it");
      if (*onClose) (*onClose)();
      return;
    }
    // A showing over one still open ends that one: its caller goes on.
    panel->RunCloseAction();
    panel->SetData();
    panel->OnCloseAction = std::move(*onClose);
  });
}

void AnnounceUIPanel::HidePanel() {
  CanvasControl* canvas = Canvas();
  if (!canvas) return;
  canvas->GetPanelAsync<AnnounceUIPanel>(std::string(Name), [](AnnounceUIPanel* panel) {
    if (panel) panel->OnClose();
  });
}

void AnnounceUIPanel::SetData() {
  const std::string& url = AccountManager::WebBulletinURL;
  RemoveWebView();
  // The address comes from the server's login bulletin: only a plain web
  // page is opened, never a file, a script or an app intent. A refused one
  // will never load, so the panel says so plainly instead of "loading".
  if (!UrlGuard::IsWebAddress(url)) {
    engine::Log::Warning("[AnnounceUIPanel] the announcement's address is not an http(s) address with a host: refused");
    EngineHelper::SetTextValue(LoadText.get(), LocalizationText::Get(UnavailableTextKey));
    return;
  }
  EngineHelper::SetTextValue(LoadText.get(), "WebView Loading... Please Wait\n" + url);
  const auto [w, h] = OriginalResolution();
  const int side = static_cast<int>(std::floor(w / 10));
  const int top = static_cast<int>(std::floor(h / 10));
  engine::GameObject* go = engine::GameObject::Create("WebViewObject");
  WebViewObj = engine::Ref<engine::WebViewObject>(go->AddComponent<engine::WebViewObject>());
  WebViewObj->Init([self = engine::Ref<AnnounceUIPanel>(this)](const std::string& inMessage) {
    engine::Log::Info("[AnnounceUIPanel] page: " + inMessage);
    if (self && self->WebViewObj && self->WebViewObj->loadFailed())
      EngineHelper::SetTextValue(self->LoadText.get(), LocalizationText::Get(UnavailableTextKey));
  });
  WebViewObj->LoadURL(url);
  WebViewObj->SetMargins(side, top, side, 0);
  WebViewObj->SetVisibility(true);
}

void AnnounceUIPanel::OnClose() {
  RemoveWebView();
  engine::Log::Infof("[CanvasControl] hide {}", Name);
  ClosePanel();
  if (TodayShutdown && TodayShutdown->isOn())
    engine::PlayerPrefs::SetInt(AnnonuceDaysKey, TimeHelper::GetDays(TimeHelper::NowTime()));
}

// Drawn above every other panel, also those opened after it.
void AnnounceUIPanel::OnEnable() { transform()->SetAsLastSibling(); }
void AnnounceUIPanel::Update() { transform()->SetAsLastSibling(); }

void AnnounceUIPanel::OnDisable() {
  RemoveWebView();
  RunCloseAction();
}

void AnnounceUIPanel::OnDestroy() {
  RemoveWebView();
  RunCloseAction();
}

void AnnounceUIPanel::RemoveWebView() {
  if (!WebViewObj) return;
  WebViewObj->SetVisibility(false);
  engine::Destroy(WebViewObj->gameObject());
  WebViewObj = {};
}

void AnnounceUIPanel::RunCloseAction() {
  if (std::function<void()> action = std::exchange(OnCloseAction, nullptr)) action();
}
