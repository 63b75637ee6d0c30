/*
 * Shows a web page over the game and takes it down again. ShowPanel gets the panel and passes the
 * address to Show, which checks it, replaces any earlier view and starts the load; messages from
 * the view come back to the lambda given to Init. Every way of closing ends in OnClose, which
 * drops the view before it hides the panel.
 */
#include "sdk/screens/WebViewControl.h"

#include "app/GameControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/TextSource.h"
#include "foundation/core/UrlGuard.h"

#include <cmath>
#include <utility>

void WebViewControl::ShowPanel(std::string inURL) {
  UIPanel::ShowPanel([url = std::move(inURL)](WebViewControl* panel) {
    if (!panel) return;
    panel->gameObject()->set_name(std::string(Name));
    panel->Show(url);
  });
}

void WebViewControl::HidePanel() {
  CanvasControl* canvas = Canvas();
  if (!canvas) return;
  canvas->GetPanelAsync<WebViewControl>(std::string(Name), [](WebViewControl* panel) {
    if (panel) panel->OnClose();
  });
}

void WebViewControl::Show(const std::string& inURL) {
  // Tested before anything changes, so a refused address leaves the current view and text as they
  // were.
  if (!UrlGuard::IsWebAddress(inURL)) {
    engine::Log::Warning("[WebViewControl] not an http(s) address with a host: refused");
    return;
  }
  double height = 0;
  if (GameControl* game = GameControl::Existing(); game && game->CustomSetting)
    height = game->CustomSetting->GetOriginalResolution().second;
  // A tenth of the height, rounded down: 1334 gives 133. Without a game or its settings the height
  // stays 0 and the page gets no bottom margin.
  const int bottom = static_cast<int>(std::floor(height / 10));
  EngineHelper::SetTextValue(LoadText.get(), "WebView Loading... Please Wait\n" + inURL);

  if (WebViewObj) engine::Destroy(WebViewObj->gameObject());
  engine::GameObject* go = engine::GameObject::Create("WebViewObject");
  WebViewObj = engine::Ref<engine::WebViewObject>(go->AddComponent<engine::WebViewObject>());
  // Set before LoadURL so that messages from the load itself are heard. The Ref and the view are
  // both tested because a message may come after the panel or its view has gone.
  WebViewObj->Init([self = engine::Ref<WebViewControl>(this)](const std::string& inMessage) {
    engine::Log::Info("[WebViewControl] " + inMessage);
    if (self && self->WebViewObj && self->WebViewObj->loadFailed())
      EngineHelper::SetTextValue(self->LoadText.get(), TextSource::Get(LoadFailedTextKey));
  });
  WebViewObj->LoadURL(inURL);
  WebViewObj->SetMargins(0, 0, 0, bottom);
  WebViewObj->SetVisibility(true);
}

void WebViewControl::OnClose() {
  if (WebViewObj) {
    engine::Destroy(WebViewObj->gameObject());
    // Cleared before the panel is deactivated: OnDisable calls OnClose again, and that second pass
    // must find no view to destroy.
    WebViewObj = {};
  }
  gameObject()->SetActive(false);
}
