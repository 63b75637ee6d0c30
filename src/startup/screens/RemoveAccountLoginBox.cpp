/*
 * Shows the box for an account that was taken back and starts the login again when it closes.
 * ShowPanel fills in the message, or goes straight to RestartLogin if there is no box to fill.
 * OnClose takes the same road, so both ways leave the application object in the same state.
 */
#include "startup/screens/RemoveAccountLoginBox.h"

#include "app/GameControl.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/TextSource.h"
#include "foundation/core/UrlGuard.h"
#include "startup/AccountManager.h"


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
  if (!UrlGuard::IsWebAddress(url)) {
    engine::Log::Warning("[RemoveAccountLoginBox] the customer-service address is not a web address; not opened");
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
  // Just the data is dropped and the manager stays, unlike the login screen's restart, which
  // builds a new manager.
  if (game->AccountManager) game->AccountManager->AccountData.reset();
  // Stopped before the new login stage is started: in the other order this call would end the new
  // task as well.
  game->StopAllCoroutines();
  game->StartCoroutine(game->CoInitLogin());
}
