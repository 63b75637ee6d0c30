/*
 * Turns three sign-in buttons into one LoginInfo for the caller. ShowPanel stores the caller's
 * callback in the panel; each button handler starts a sign-in or a question that reports back
 * through a lambda, which fills a record and hands it to Answer. Answer takes the callback out,
 * closes the panel and then makes the call, so the first choice to finish wins and a later one
 * finds nothing to call.
 */
#include "sdk/screens/HaldenLoginPanel.h"

#include "engine/core/Log.h"
#include "foundation/core/TextSource.h"
#include "foundation/ui/MessageBoxControl.h"
#include "sdk/FBHelper.h"
#include "sdk/GoogleSignInControl.h"

#include <memory>
#include <utility>

namespace {

void Notice(std::string_view inContentKey) {
  MessageBoxControl::ShowMessage(TextSource::Get("UI_MsgBox_Msg"), TextSource::Get(inContentKey));
}

}  // namespace

void HaldenLoginPanel::ShowPanel(std::function<void(const LoginInfo&)> inCallback) {
  // Captures of a lambda that is not mutable are const; through the shared pointer the callback
  // can still be moved into the panel.
  auto callback = std::make_shared<std::function<void(const LoginInfo&)>>(std::move(inCallback));
  UIPanel::ShowPanel([callback](HaldenLoginPanel* panel) {
    if (!panel) {
      engine::Log::Error("[HaldenLoginPanel] cannot be shown; the login waits for a choice");
      return;
    }
    panel->Callback = std::move(*callback);
  });
}

void HaldenLoginPanel::OnGoogleSignIn() {
  // The lambda holds a Ref and tests it first, since the result may come after the panel has gone.
  engine::Ref<HaldenLoginPanel> self(this);
  GoogleSignInControl::SignIn([self](const std::optional<std::string>& inError, const std::optional<std::string>& inUserID,
                                     const std::optional<std::string>& inIdToken) {
    if (!self) return;
    if (!inError && inUserID) {
      LoginInfo choice;
      choice.GoogleID = *inUserID;
      choice.GoogleToken = inIdToken;
      self->Answer(choice);
      return;
    }
    engine::Log::Error("Google Sign in Fail" + inError.value_or(std::string()));
    Notice("UI_Login_GoogleSignInFail");
  });
}

void HaldenLoginPanel::OnFacebookLogin() {
  engine::Ref<HaldenLoginPanel> self(this);
  StartCoroutine(FBHelper::Instance()->KoreaLogin(
      [self](const std::optional<std::string>& inID, const std::optional<std::string>& inName,
             const std::optional<std::string>& inAccessToken) {
        if (!self) return;
        // A missing and an empty ID both end in the notice, with Callback left in place for
        // another try.
        if (!inID || inID->empty()) {
          Notice("UI_Store_NoLinkFB");
          return;
        }
        LoginInfo choice;
        choice.FBID = *inID;
        choice.FBName = inName.value_or(std::string());
        choice.FBToken = inAccessToken;
        self->Answer(choice);
      }));
}

void HaldenLoginPanel::OnGuestLogin() {
  engine::Ref<HaldenLoginPanel> self(this);
  MessageBoxControl::CheckMessage(TextSource::Get("UI_MsgBox_Msg"), TextSource::Get("UI_Login_NoBinding"),
                                  [self](MessageBoxControl::eMessageBoxResult inResult) {
                                    // Any result but Yes leaves the panel open with its callback,
                                    // so the player can still pick another sign-in.
                                    if (inResult == MessageBoxControl::eMessageBoxResult::Yes && self)
                                      self->Answer(LoginInfo{});
                                  });
}

void HaldenLoginPanel::Answer(const LoginInfo& inChoice) {
  // Emptied before the close and the call, so a second answer, even one raised from inside the
  // callback, stops at the test below.
  std::function<void(const LoginInfo&)> callback = std::exchange(Callback, nullptr);
  if (!callback) return;
  engine::Log::Infof("[CanvasControl] hide {}", Name);
  ClosePanel();
  callback(inChoice);
}
