/*
 * Makes the outside services' screens usable from templates and connects the services' answers.
 * Component types are registered first, then the button handlers of those types by name, and last
 * the handlers that the three service classes register for themselves. A new screen needs its type
 * in the first block and a line for each button method its template names.
 */
#include "sdk/screens/SdkScreens.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/UIEvent.h"
#include "sdk/MobileAdsControl.h"
#include "sdk/TaskelSDKEvents.h"
#include "sdk/VerrinControl.h"
#include "sdk/screens/AdMobPanel.h"
#include "sdk/screens/CompanyProductUIControl.h"
#include "sdk/screens/FBInviteRewardObject.h"
#include "sdk/screens/FBSharePanel.h"
#include "sdk/screens/HaldenContractPanel.h"
#include "sdk/screens/HaldenCustomServicePanel.h"
#include "sdk/screens/HaldenLoginPanel.h"
#include "sdk/screens/IosChinaLoginPanel.h"
#include "sdk/screens/VerrinLoginPanel.h"
#include "sdk/screens/WebViewControl.h"

// The popup tests call this in every SetUp, so it can run several times in one process and each
// registration has to bear being repeated.
void SdkScreens::RegisterTypes() {
  using engine::ComponentRegistry;
  using engine::UIHandlers;
  // Registered so that a template can carry the component. FBInviteRewardObject is in the list
  // although its name is not that of a panel: what counts is being a component on a template, not
  // being a screen.
  ComponentRegistry::Register<VerrinLoginPanel>();
  ComponentRegistry::Register<IosChinaLoginPanel>();
  ComponentRegistry::Register<HaldenContractPanel>();
  ComponentRegistry::Register<HaldenLoginPanel>();
  ComponentRegistry::Register<HaldenCustomServicePanel>();
  ComponentRegistry::Register<FBSharePanel>();
  ComponentRegistry::Register<FBInviteRewardObject>();
  ComponentRegistry::Register<AdMobPanel>();
  ComponentRegistry::Register<WebViewControl>();
  ComponentRegistry::Register<CompanyProductUIControl>();

  // The compiler checks the member pointer but not the string. Renaming a method therefore forces
  // a change to the pointer, while the string has to stay equal to the name the templates use.
  UIHandlers::Register<VerrinLoginPanel>("OnOK", &VerrinLoginPanel::OnOK);
  UIHandlers::Register<VerrinLoginPanel>("OnChangeAccount", &VerrinLoginPanel::OnChangeAccount);
  UIHandlers::Register<IosChinaLoginPanel>("OnChinaServer", &IosChinaLoginPanel::OnChinaServer);
  UIHandlers::Register<IosChinaLoginPanel>("OnGlobalServer", &IosChinaLoginPanel::OnGlobalServer);
  // Handler names repeat between classes, such as OnOK here and on VerrinLoginPanel, so the type
  // argument is what tells them apart.
  UIHandlers::Register<IosChinaLoginPanel>("OnOK", &IosChinaLoginPanel::OnOK);
  UIHandlers::Register<HaldenContractPanel>("OnShowContractContent_1", &HaldenContractPanel::OnShowContractContent_1);
  UIHandlers::Register<HaldenContractPanel>("OnShowContractContent_2", &HaldenContractPanel::OnShowContractContent_2);
  UIHandlers::Register<HaldenContractPanel>("OnCloseContractContent", &HaldenContractPanel::OnCloseContractContent);
  UIHandlers::Register<HaldenContractPanel>("OnToggleValue", &HaldenContractPanel::OnToggleValue);
  UIHandlers::Register<HaldenContractPanel>("OnConfirm", &HaldenContractPanel::OnConfirm);
  UIHandlers::Register<HaldenLoginPanel>("OnGoogleSignIn", &HaldenLoginPanel::OnGoogleSignIn);
  UIHandlers::Register<HaldenLoginPanel>("OnFacebookLogin", &HaldenLoginPanel::OnFacebookLogin);
  UIHandlers::Register<HaldenLoginPanel>("OnGuestLogin", &HaldenLoginPanel::OnGuestLogin);
  UIHandlers::Register<HaldenCustomServicePanel>("OnCustomService", &HaldenCustomServicePanel::OnCustomService);
  UIHandlers::Register<HaldenCustomServicePanel>("OnTerms", &HaldenCustomServicePanel::OnTerms);
  UIHandlers::Register<HaldenCustomServicePanel>("OnPrivacy", &HaldenCustomServicePanel::OnPrivacy);
  UIHandlers::Register<HaldenCustomServicePanel>("OnClose", &HaldenCustomServicePanel::OnClose);

  UIHandlers::Register<FBSharePanel>("OnGoShare", &FBSharePanel::OnGoShare);
  UIHandlers::Register<FBSharePanel>("OnGetReward", &FBSharePanel::OnGetReward);
  UIHandlers::Register<FBInviteRewardObject>("OnClick", &FBInviteRewardObject::OnClick);

  UIHandlers::Register<AdMobPanel>("OnShowAd", &AdMobPanel::OnShowAd);
  UIHandlers::Register<AdMobPanel>("OnClose", &AdMobPanel::OnClose);
  UIHandlers::Register<WebViewControl>("OnClose", &WebViewControl::OnClose);
  UIHandlers::Register<CompanyProductUIControl>("OnOK", &CompanyProductUIControl::OnOK);
  UIHandlers::Register<CompanyProductUIControl>("OnNO", &CompanyProductUIControl::OnNO);

  // These three go beyond buttons: each class sets up its own handlers for the messages coming
  // from the platform.
  TaskelSDKEvents::RegisterHandlers();
  MobileAdsControl::RegisterHandlers();
  VerrinControl::RegisterHandlers();
}
