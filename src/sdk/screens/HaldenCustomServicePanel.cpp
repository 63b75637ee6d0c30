/*
 * Sends the player to one of three support pages. The handlers differ only in where the address
 * comes from: AccountManager holds the customer-service one, while terms and privacy join a
 * configured host to a fixed path. All three pass through Open, which checks the address and then
 * hands it to the device service.
 */
#include "sdk/screens/HaldenCustomServicePanel.h"

#include "app/AppServices.h"
#include "app/MiscSetting.h"
#include "engine/core/Log.h"
#include "foundation/core/UrlGuard.h"
#include "startup/AccountManager.h"

void HaldenCustomServicePanel::ShowPanel() {
  UIPanel::ShowPanel([](HaldenCustomServicePanel* panel) {
    if (!panel) engine::Log::Error("[HaldenCustomServicePanel] cannot be shown");
  });
}

void HaldenCustomServicePanel::OnCustomService() {
  // An empty address makes the button do nothing, without the warning a refused one leaves.
  if (!AccountManager::CustomerServiceURL.empty()) Open("customer service", AccountManager::CustomerServiceURL);
}

void HaldenCustomServicePanel::OnTerms() {
  Open("terms", MiscSetting::PageHost(MiscSetting::Instance().HaldenTermsHost) + std::string(TermsPath));
}

void HaldenCustomServicePanel::OnPrivacy() {
  Open("privacy", MiscSetting::PageHost(MiscSetting::Instance().HaldenPrivacyHost) + std::string(PrivacyPath));
}

void HaldenCustomServicePanel::OnClose() {
  engine::Log::Infof("[CanvasControl] hide {}", Name);
  ClosePanel();
}

void HaldenCustomServicePanel::Open(std::string_view inWhat, const std::string& inURL) {
  // The customer-service address comes from the server: only a plain web
  // page may leave the game, never an app intent, a file or a script.
  if (!UrlGuard::IsWebAddress(inURL)) {
    engine::Log::Warningf(
        "[HaldenCustomServicePanel] the {} page's address is not an http(s) address with a host: refused", inWhat);
    return;
  }
  engine::Log::Infof("[HaldenCustomServicePanel] opens the {} page", inWhat);
  // OpenURL may be unset; then the log line is the only effect.
  if (const auto& open = AppServices::Current().Device.OpenURL) open(inURL);
}
