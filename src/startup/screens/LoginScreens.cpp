/*
 * Connects the login screens to the rest of the program. RegisterTypes makes the component types
 * and the named button handlers known, so that templates and the login scene can refer to them by
 * name. Install fills the hooks through which other code reaches the bulletin and the
 * remove-account box without including these screens. BackToLogin goes through the stage hook when
 * one is set and loads the login scene otherwise.
 */
#include "startup/screens/LoginScreens.h"

#include "app/AppServices.h"
#include "app/GameControl.h"
#include "app/LoginServices.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/UIEvent.h"
#include "foundation/ui/UIServices.h"
#include "sdk/LocalNotificationNew.h"
#include "sdk/MobileAdsControl.h"
#include "startup/screens/AccountInfoListPanel.h"
#include "startup/screens/AccountInfoUIControl.h"
#include "startup/screens/AccountSelectPanel.h"
#include "startup/screens/AccountSubInfoUI.h"
#include "startup/screens/BindAccountPanel.h"
#include "startup/screens/ContractUIControl.h"
#include "startup/screens/FirstQualitySettingPanel.h"
#include "startup/screens/LanguageSelectItem.h"
#include "startup/screens/LanguageSelectPanel.h"
#include "startup/screens/LoginBulletinUIControl.h"
#include "startup/screens/LoginUIControl.h"
#include "startup/screens/LogoutPanel.h"
#include "startup/screens/RemoveAccountLoginBox.h"
#include "startup/screens/ServerSelectPanel.h"

// Works in two parts: first the component types, then the methods that buttons call by a string.
// The strings are matched at run time, so renaming a method is caught by the compiler, but
// changing a string without its template is not. It runs at static initialization and again from
// Install, so what is added here must bear being repeated.
void LoginScreens::RegisterTypes() {
  using engine::ComponentRegistry;
  using engine::UIHandlers;
  ComponentRegistry::Register<LoginUIControl>();
  ComponentRegistry::Register<LoginBulletinUIControl>();
  ComponentRegistry::Register<ServerSelectPanel>();
  ComponentRegistry::Register<ServerInfoUI>();
  ComponentRegistry::Register<AccountSelectPanel>();
  ComponentRegistry::Register<AccountInfoListPanel>();
  ComponentRegistry::Register<AccountInfoUIControl>();
  ComponentRegistry::Register<AccountSubInfoUI>();
  ComponentRegistry::Register<RemoveAccountLoginBox>();
  ComponentRegistry::Register<BindAccountPanel>();
  ComponentRegistry::Register<LogoutPanel>();
  ComponentRegistry::Register<LanguageSelectItem>();
  ComponentRegistry::Register<LanguageSelectPanel>();
  ComponentRegistry::Register<FirstQualitySettingPanel>();
  ComponentRegistry::Register<ContractUIControl>();
  // These two come from the sdk headers and have no handlers in the second part.
  ComponentRegistry::Register<LocalNotificationNew>();
  ComponentRegistry::Register<MobileAdsControl>();

  UIHandlers::Register<LoginUIControl>("OnStartButtonClick", &LoginUIControl::OnStartButtonClick);
  UIHandlers::Register<LoginUIControl>("OnExitButtonClick", &LoginUIControl::OnExitButtonClick);
  UIHandlers::Register<LoginUIControl>("OnRelogin", &LoginUIControl::OnRelogin);
  UIHandlers::Register<LoginBulletinUIControl>("OnClose", &LoginBulletinUIControl::OnClose);
  // The cast picks the member function without arguments; with several overloads the bare name
  // would not tell Register which one is meant.
  UIHandlers::Register<ServerSelectPanel>("ShowPanel", static_cast<void (ServerSelectPanel::*)()>(&ServerSelectPanel::ShowPanel));
  UIHandlers::Register<ServerSelectPanel>("OnToggle", &ServerSelectPanel::OnToggle);
  UIHandlers::Register<ServerSelectPanel>("OnConfirm", &ServerSelectPanel::OnConfirm);
  UIHandlers::Register<AccountSelectPanel>("OnFB", &AccountSelectPanel::OnFB);
  UIHandlers::Register<AccountSelectPanel>("OnNormal", &AccountSelectPanel::OnNormal);
  UIHandlers::Register<AccountSelectPanel>("OnAccountLogin", &AccountSelectPanel::OnAccountLogin);
  UIHandlers::Register<AccountSelectPanel>("OnGooglePlay", &AccountSelectPanel::OnGooglePlay);
  UIHandlers::Register<AccountInfoListPanel>("OnConfirm", &AccountInfoListPanel::OnConfirm);
  UIHandlers::Register<RemoveAccountLoginBox>("OnGotoCustomService", &RemoveAccountLoginBox::OnGotoCustomService);
  UIHandlers::Register<RemoveAccountLoginBox>("OnClose", &RemoveAccountLoginBox::OnClose);
  UIHandlers::Register<BindAccountPanel>("OnGoogle", &BindAccountPanel::OnGoogle);
  UIHandlers::Register<BindAccountPanel>("OnFacebook", &BindAccountPanel::OnFacebook);
  // The registered name differs from the method's: a button that asks for HidePanel runs
  // ClosePanel. The same holds for LogoutPanel below.
  UIHandlers::Register<BindAccountPanel>("HidePanel", &BindAccountPanel::ClosePanel);
  UIHandlers::Register<LogoutPanel>("OnLogout", &LogoutPanel::OnLogout);
  UIHandlers::Register<LogoutPanel>("OnReturnToLogin", &LogoutPanel::OnReturnToLogin);
  UIHandlers::Register<LogoutPanel>("HidePanel", &LogoutPanel::ClosePanel);
  UIHandlers::Register<LanguageSelectItem>("OnClick", &LanguageSelectItem::OnClick);
  UIHandlers::Register<LanguageSelectPanel>("OnOK", &LanguageSelectPanel::OnOK);
  UIHandlers::Register<LanguageSelectPanel>("OnCancel", &LanguageSelectPanel::OnCancel);
  UIHandlers::Register<FirstQualitySettingPanel>("OnHighLevel", &FirstQualitySettingPanel::OnHighLevel);
  UIHandlers::Register<FirstQualitySettingPanel>("OnMiddleLevel", &FirstQualitySettingPanel::OnMiddleLevel);
  UIHandlers::Register<FirstQualitySettingPanel>("OnLowLevel", &FirstQualitySettingPanel::OnLowLevel);
  UIHandlers::Register<ContractUIControl>("OnOK", &ContractUIControl::OnOK);
  UIHandlers::Register<ContractUIControl>("OnNO", &ContractUIControl::OnNO);
  UIHandlers::Register<ContractUIControl>("OnLeft", &ContractUIControl::OnLeft);
  UIHandlers::Register<ContractUIControl>("OnRight", &ContractUIControl::OnRight);
}

namespace {
// The login scene and the screen templates name these types, so they are
// known from the start, to whoever reads them.
[[maybe_unused]] const bool kTypesRegistered = (LoginScreens::RegisterTypes(), true);
}  // namespace

// Each hook is tested by itself, so one that was set earlier stays while the empty ones around it
// are still filled. A second Install therefore changes no hook.
void LoginScreens::Install() {
  RegisterTypes();
  auto& bulletin = AppServices::Current().LoginBulletinUIControl;
  if (!bulletin.ShowPanel) bulletin.ShowPanel = &LoginBulletinUIControl::ShowPanel;
  if (!bulletin.IsShow) bulletin.IsShow = [] { return LoginBulletinUIControl::IsShow(); };
  if (!bulletin.HidePanel) bulletin.HidePanel = [] { LoginBulletinUIControl::HidePanel(); };
  auto& ui = UIServices::Current();
  if (!ui.ShowRemoveAccountBox)
    ui.ShowRemoveAccountBox = [](const std::string& inMessage) { RemoveAccountLoginBox::ShowPanel(inMessage); };
}

void LoginScreens::BackToLogin() {
  // With a hook set, the return ends the function here and no scene is loaded. The language
  // picker's test uses this to count returns to the login.
  if (const auto& back = LoginServices::Current().StageControl.BackToLogin) return back();
  engine::Log::Info("[LoginScreens] to the login scene");
  // The load is asynchronous, so a caller such as LanguageSelectPanel::OnOK runs to its end before
  // the scene changes.
  engine::SceneManager::LoadSceneAsync("login");
}
