/*
 * Sends the player from the settings back to the login scene, with or without signing out.
 * OnLogout decides whether to ask first and ends in Logout, while OnReturnToLogin keeps the saved
 * account. Both ways set their flags before the scene change, because the login screen reads
 * IsReEnter in its Start.
 */
#include "startup/screens/LogoutPanel.h"

#include "app/GameControl.h"
#include "engine/core/Log.h"
#include "foundation/core/TextSource.h"
#include "foundation/ui/MessageBoxControl.h"
#include "sdk/FBHelper.h"
#include "sdk/GoogleSignInControl.h"
#include "sdk/VerrinControl.h"
#include "startup/screens/LoginScreens.h"
#include "startup/screens/LoginUIControl.h"

void LogoutPanel::ShowPanel() {
  UIPanel::ShowPanel([](LogoutPanel* panel) {
    if (!panel) engine::Log::Error("[LogoutPanel] cannot be shown");
  });
}

void LogoutPanel::OnLogout() {
  const ::AccountData* data = GameControl::Instance()->AccountData();
  // Null without an account or without its info; the code below then treats the player as a guest
  // and asks first.
  const AccountInfo* info = data && data->Info ? &*data->Info : nullptr;
  if (!info || !info->SocialInfo) engine::Log::Info("Social is null !!!!!!");
  if (info && info->SocialInfo && info->SocialInfo->HasBind()) {
    Logout();
    return;
  }
  engine::Log::Info("OnLogout1");
  // The answer comes later, and the handler captures nothing and calls a static method, so it does
  // not depend on this panel still existing.
  MessageBoxControl::CheckMessage(TextSource::Get("UI_MsgBox_Confirm"),
                                  TextSource::Get("UI_Account_GuestLogoutWarning"), [](MessageBoxResult inResult) {
                                    if (inResult == MessageBoxResult::Yes) Logout();
                                  });
}

void LogoutPanel::OnReturnToLogin() {
  LoginUIControl::IsReEnter = true;
  GameControl::Instance()->IsSDKChangeAccount = false;
  LoginScreens::BackToLogin();
}

void LogoutPanel::Logout() {
  engine::Log::Info("[LogoutPanel] log out");
  LoginUIControl::IsReEnter = true;
  GameControl::Instance()->IsSDKChangeAccount = true;
  GameControl::SetSavedID("");
  GoogleSignInControl::SignOut();
  FBHelper::Logout();
  VerrinControl::Logout();
  LoginScreens::BackToLogin();
}
