/*
 * Turns the failures reported by WWWManager into a resend, a message box or the end of the game.
 * Install hooks the four handlers in; from then on a transport failure goes through OnWWWError to
 * Resend, which starts a coroutine on the request layer, and the other three handlers end in a box
 * from NetworkHost. The one thing remembered between calls is a weak pointer that tells whether
 * the lost-session box is still up.
 */
#include "net/GameNetworkHelper.h"

#include "engine/core/Log.h"
#include "net/NetworkHost.h"

#include <memory>

namespace {

constexpr const char* kRemoveAccountError = "RemoveAccountError ";  // the trailing blank is part of the id
// Serves both as the key of the box's text and as the probe for whether the texts are loaded.
constexpr const char* kRetryText = "UI_MsgBox_NetErrorReTry";

// Takes its strings, headers and callback by value because the coroutine runs on after its caller
// has returned; references would dangle during the pause.
engine::Task CoResend(WWWManager* inWWW, float inDelay, std::string inURL, std::string inData,
                      WWWManager::HeaderMap inHeader, WWWManager::Completion inCallback) {
  co_yield engine::WaitForSecondsRealtime{inDelay};
  co_yield inWWW->WaitForRequest(std::move(inURL), std::move(inData), std::move(inHeader), std::move(inCallback));
}

void Resend(float inDelay, const std::string& inURL, const std::string& inData, const WWWManager::HeaderMap& inHeader,
            WWWManager::Completion inCallback) {
  WWWManager* www = WWWManager::Instance();
  // Without a running manager no coroutine can be started. The request ends here and its
  // completion step is not called.
  if (!www || !www->isActiveAndEnabled()) {
    engine::Log::Error("OnWWWError: the request layer is not running; the request is dropped");
    return;
  }
  www->StartCoroutine(CoResend(www, inDelay, inURL, inData, inHeader, std::move(inCallback)));
}

void QuitOnAnyAnswer(MessageBoxResult) { NetworkHost::Get().DirectQuitGame(); }

void ShowEndOfSessionBox(std::string inContent, NetworkHost::BoxCallback inCallback = &QuitOnAnyAnswer) {
  NetworkHost& host = NetworkHost::Get();
  host.ShowMessage(host.Text("UI_MsgBox_Msg"), std::move(inContent), std::move(inCallback), true, false);
}

// Lives exactly as long as the lost-session box's callback: the box holds it
// until the player answers or the box goes with its canvas.
std::weak_ptr<const bool>& SessionBoxStands() {
  // Weak, so that this variable does not itself keep the flag alive and the box's callback alone
  // decides how long it lives.
  static std::weak_ptr<const bool> stands;
  return stands;
}

}  // namespace

void GameNetworkHelper::Install(WWWManager& inWWW) {
  inWWW.ErrorCallback = &OnWWWError;
  inWWW.SessionErrorCallback = &OnSessionError;
  inWWW.ServerShutdownCallback = &OnServerShutdown;
  inWWW.LockAccountCallback = &OnLockAccount;
}

void GameNetworkHelper::OnWWWError(const std::string& inURL, const std::string& inData,
                                   const WWWManager::HeaderMap& inHeader, WWWManager::Completion inCallback) {
  // The body is logged only in debug mode and then redacted; otherwise the URL and the body's size
  // have to do.
  if (WWWManager::DebugLog)
    engine::Log::Error("OnWWWError: " + WWWManager::Redact(inData));
  else
    engine::Log::Error("OnWWWError: " + inURL + " (" + std::to_string(inData.size()) + " bytes)");

  NetworkHost& host = NetworkHost::Get();
  // Text gives back the key itself when it has no entry, so equality means there is no readable
  // question to ask yet.
  if (!host.HasNamedAccount() || host.Text(kRetryText) == kRetryText) {
    Resend(SilentResendDelay, inURL, inData, inHeader, std::move(inCallback));
    return;
  }
  host.CheckMessage(
      host.Text("UI_MsgBox_Confirm"), host.Text(kRetryText),
      [url = inURL, data = inData, header = inHeader, callback = std::move(inCallback)](MessageBoxResult inResult) {
        if (inResult == MessageBoxResult::Yes)
          Resend(ConfirmedResendDelay, url, data, header, callback);
        else
          NetworkHost::Get().DirectQuitGame();
      },
      true);
}

void GameNetworkHelper::OnSessionError() {
  // Every request still on the wire when the session ends is refused the
  // same way (a battle's end sends several at once); the player needs to be
  // told once, and the box's answer ends the game anyway.
  if (!SessionBoxStands().expired()) {
    engine::Log::Info("OnSessionError: the lost-session box is already shown");
    return;
  }
  // The value is never read; only the lifetime counts. Once this function returns, the copy in the
  // lambda keeps the flag alive, and when the box drops its callback the weak pointer expires and
  // a new box can be shown.
  auto stands = std::make_shared<const bool>(true);
  SessionBoxStands() = stands;
  ShowEndOfSessionBox(NetworkHost::Get().Text("UI_MsgBox_SessionError"),
                      [stands](MessageBoxResult inResult) {
                        (void)stands;
                        QuitOnAnyAnswer(inResult);
                      });
}

void GameNetworkHelper::OnServerShutdown(const std::string& /*inMessage*/) {
  ShowEndOfSessionBox(NetworkHost::Get().Text("UI_MsgBox_ServerShutdown"));
}

void GameNetworkHelper::OnLockAccount(const WWWError& inError) {
  NetworkHost& host = NetworkHost::Get();
  // The id must match with its trailing blank. This check comes first because a removed account
  // must not end in the box that quits the game.
  if (inError.ID == kRemoveAccountError) {
    host.ShowRemoveAccountBox(inError.Message);
    return;
  }
  ShowEndOfSessionBox(host.TextFormat("UI_Account_LockAccount", {inError.Message}));
}
