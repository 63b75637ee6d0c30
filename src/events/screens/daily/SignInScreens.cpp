/*
 * Registers the component types and named button handlers of the monthly sign-in window, then has
 * the related event windows register their own.
 */
#include "events/screens/daily/SignInScreens.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/UIEvent.h"
#include "events/screens/FirstAddGoldPanel.h"
#include "events/screens/SerialNumberUIControl.h"
#include "events/screens/daily/CarnivalPanel.h"
#include "events/screens/daily/SevenDayRewardPanel.h"
#include "events/screens/daily/SignInFirstPanel.h"
#include "events/screens/daily/SignInMonthPanel.h"
#include "events/screens/daily/SignInRewardItem_Month.h"
#include "events/screens/rewards/ActivityListPanel.h"

void SignInScreens::RegisterTypes() {
  using engine::ComponentRegistry;
  using engine::UIHandlers;
  ComponentRegistry::Register<SignInMonthPanel>();
  ComponentRegistry::Register<SignInRewardItem_Month>();
  // The string is the name the handler is stored under, so renaming the method alone does not
  // change it; whatever looks it up by name depends on this exact spelling.
  UIHandlers::Register<SignInMonthPanel>("ReFillSignIn", &SignInMonthPanel::ReFillSignIn);
  UIHandlers::Register<SignInRewardItem_Month>("OnReceive", &SignInRewardItem_Month::OnReceive);
  ActivityListPanel::RegisterTypes();
  SerialNumberUIControl::RegisterTypes();
  FirstAddGoldPanel::RegisterTypes();
  SevenDayScreens::RegisterTypes();
  CarnivalPanel::RegisterTypes();
  SignInFirstPanel::RegisterTypes();
}
