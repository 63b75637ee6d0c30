/*
 * Registers, in one call, the monthly sign-in panel and its reward item with their two handlers,
 * then passes on to the RegisterTypes of the other screens in this group. A further panel of the
 * group needs its call added here, or this path leaves its types unregistered.
 */
#include "events/daily/SignInScreens.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/UIEvent.h"
#include "events/FirstAddGoldPanel.h"
#include "events/SerialNumberUIControl.h"
#include "events/daily/CarnivalPanel.h"
#include "events/daily/SignInMonthPanel.h"
#include "events/daily/SignInRewardItem_Month.h"
#include "events/daily/SevenDayRewardPanel.h"
#include "events/daily/SignInFirstPanel.h"
#include "events/rewards/ActivityListPanel.h"

void SignInScreens::RegisterTypes() {
  using engine::ComponentRegistry;
  using engine::UIHandlers;
  ComponentRegistry::Register<SignInMonthPanel>();
  ComponentRegistry::Register<SignInRewardItem_Month>();
  UIHandlers::Register<SignInMonthPanel>("ReFillSignIn", &SignInMonthPanel::ReFillSignIn);
  UIHandlers::Register<SignInRewardItem_Month>("OnReceive", &SignInRewardItem_Month::OnReceive);
  ActivityListPanel::RegisterTypes();
  SerialNumberUIControl::RegisterTypes();
  FirstAddGoldPanel::RegisterTypes();
  SevenDayScreens::RegisterTypes();
  CarnivalPanel::RegisterTypes();
  SignInFirstPanel::RegisterTypes();
}
