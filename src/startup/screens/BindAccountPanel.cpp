/*
 * Shows which service the signed-in account is linked to and runs the two linking flows. Each flow
 * signs in with the service, sends the id to the account manager, then reports the outcome in a
 * message box and refreshes the panel on success. The callbacks may run after the panel is gone,
 * so they hold a Ref to it and look up the account manager anew.
 */
#include "startup/screens/BindAccountPanel.h"

#include "app/GameControl.h"
#include "engine/core/Log.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/TextSource.h"
#include "foundation/ui/MessageBoxControl.h"
#include "net/ConnectionUI.h"
#include "sdk/FBHelper.h"
#include "sdk/GoogleSignInControl.h"
#include "startup/AccountManager.h"

namespace {

const SocialInfo* AccountSocialInfo() {
  // Has to come before Instance() is used. Each missing link in the chain below gives null, which
  // Refresh treats as an account without links.
  if (GameControl::IsNotInit_ForBot()) return nullptr;
  const ::AccountData* data = GameControl::Instance()->AccountData();
  if (!data || !data->Info || !data->Info->SocialInfo) return nullptr;
  // Points into the account's own record, so it is for immediate use and not for keeping.
  return &*data->Info->SocialInfo;
}

::AccountManager* Root() {
  return GameControl::IsNotInit_ForBot() ? nullptr : GameControl::Instance()->AccountManager.get();
}

void Notice(std::string_view inContentKey) {
  MessageBoxControl::ShowMessage(TextSource::Get("UI_MsgBox_Msg"), TextSource::Get(inContentKey));
}

}  // namespace

void BindAccountPanel::ShowPanel() {
  UIPanel::ShowPanel([](BindAccountPanel* panel) {
    if (!panel) {
      engine::Log::Error("[BindAccountPanel] cannot be shown");
      return;
    }
    panel->Refresh();
  });
}

// Refresh only copies the account's state to the widgets, so running it here as well as from
// ShowPanel does no harm.
void BindAccountPanel::Start() { Refresh(); }

void BindAccountPanel::Refresh() {
  const SocialInfo* social = AccountSocialInfo();
  EngineHelper::SetActivity(FacebookBinded.get(), social && !social->FBID.empty());
  EngineHelper::SetActivity(GoogleBinded.get(), social && !social->GoogleID.empty());
  // Without a social record both markers are hidden and both buttons work. One linked service
  // disables both buttons, including that of the other service.
  const bool linked = social && social->HasBind();
  if (FacebookBindButton) FacebookBindButton->interactable = !linked;
  if (GoogleBindButton) GoogleBindButton->interactable = !linked;
}

void BindAccountPanel::OnGoogle() {
  // Shown before the sign-in starts, so every way out of the callbacks below has to hide it: the
  // early return, and the bind result whether it failed or not.
  ConnectionUI::Show();
  engine::Ref<BindAccountPanel> self(this);
  GoogleSignInControl::SignIn([self](const std::optional<std::string>& inError, const std::optional<std::string>& inUserID,
                                     const std::optional<std::string>& inIdToken) {
    ::AccountManager* root = Root();
    if (inError || !inUserID || !root) {
      ConnectionUI::Hide();
      return;
    }
    root->BindGoogleID(*inUserID, inIdToken, [self](const WWWError* inBindError) {
      ConnectionUI::Hide();
      if (inBindError) return Notice("UI_Account_DuplicateGoogleBind");
      Notice("UI_Account_BindOK");
      // The notice appears even when the panel has been closed meanwhile; only the refresh needs
      // it.
      if (self) self->Refresh();
    });
  });
}

void BindAccountPanel::OnFacebook() {
  engine::Ref<BindAccountPanel> self(this);
  auto linked = [self](const std::optional<std::string>& inID, const std::optional<std::string>& inName,
                       const std::optional<std::string>& inAccessToken) {
    ::AccountManager* root = Root();
    if (!inID || inID->empty() || !root) return;
    // Shown for this request itself, so the release below never takes down
    // an overlay another screen asked for.
    ConnectionUI::Show();
    root->BindFBID(*inID, inName.value_or(std::string()), inAccessToken,
                   [self](const WWWError* inBindError, const AccountInfoList*) {
      ConnectionUI::Hide();
      if (inBindError) return Notice("UI_Account_DuplicateFBBind");
      Notice("UI_Account_BindOK");
      if (self) self->Refresh();
    });
  };
  // The coroutine is started on GameControl and not on this panel, which is why the callback
  // checks its Ref before refreshing.
  GameControl::Instance()->StartCoroutine(FBHelper::Instance()->KoreaLogin(std::move(linked)));
}
