#include "startup/RemoveAccountLoginBox.h"

#include "app/GameControl.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/TextSource.h"
#include "startup/AccountManager.h"

#include <algorithm>
#include <cctype>

namespace {

// An address the browser may be given: https, a host, and nothing that could
// end the address early or smuggle a second one.
bool IsHttpsAddress(std::string_view inURL) {
  constexpr std::string_view scheme = "https://";
  if (inURL.size() <= scheme.size()) return false;
  for (std::size_t i = 0; i < scheme.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(inURL[i])) != scheme[i]) return false;
  if (inURL[scheme.size()] == '/') return false;
  return std::none_of(inURL.begin(), inURL.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f;
  });
}

}  // namespace

void RemoveAccountLoginBox::ShowPanel(const std::string& inID) {
  UIPanel::ShowPanel([inID](RemoveAccountLoginBox* box) {
    if (!box) {
      engine::Log::Error("[RemoveAccountLoginBox] cannot be shown; the login starts over");
      RestartLogin();
      return;
    }
    EngineHelper::SetTextValue(box->Message.get(), TextSource::GetFormat("UI_Account_TakeBack_Message", inID));
  });
}

void RemoveAccountLoginBox::OnGotoCustomService() {
  const std::string& url = AccountManager::CustomerServiceURL;
  if (url.empty()) return;
  if (!IsHttpsAddress(url)) {
    engine::Log::Warning("[RemoveAccountLoginBox] the customer-service address is not an https address; not opened");
    return;
  }
  engine::Application::OpenURL(url);
}

void RemoveAccountLoginBox::OnClose() {
  RestartLogin();
  engine::Log::Infof("[CanvasControl] hide {}", Name);
  ClosePanel();
}

void RemoveAccountLoginBox::RestartLogin() {
  GameControl::SetSavedID("");
  GameControl* game = GameControl::Instance();
  // The copy of the account that was taken back must not pass for a new
  // sign-in: the login stage waits for an account it signs in itself.
  game->GameReady = false;
  if (game->AccountManager) game->AccountManager->AccountData.reset();
  game->StopAllCoroutines();
  game->StartCoroutine(game->CoInitLogin());
}
