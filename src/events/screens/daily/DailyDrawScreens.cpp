/*
 * Registers the component types of the slot machine, lucky-cat and online-reward windows, together
 * with the handlers that their buttons call.
 */
#include "events/screens/daily/DailyDrawScreens.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/UIEvent.h"
#include "events/screens/LittleMaryUIPanel.h"
#include "events/screens/daily/LuckyCatAutoScroll.h"
#include "events/screens/daily/LuckyCatPanel.h"
#include "events/screens/daily/OnlineRewardItem.h"
#include "events/screens/daily/OnlineRewardUI.h"

void DailyDrawScreens::RegisterTypes() {
  using engine::ComponentRegistry;
  using engine::UIHandlers;
  LittleMaryUIPanel::RegisterTypes();
  ComponentRegistry::Register<LuckyCatPanel>();
  ComponentRegistry::Register<LuckyCatAutoScroll>();
  // Handlers are registered under a string, so renaming the method alone leaves the old name in
  // use; here each string equals its method's name.
  UIHandlers::Register<LuckyCatPanel>("Play", &LuckyCatPanel::Play);
  UIHandlers::Register<LuckyCatPanel>("OnClose", &LuckyCatPanel::OnClose);
  ComponentRegistry::Register<OnlineRewardUI>();
  ComponentRegistry::Register<OnlineRewardItem>();
  UIHandlers::Register<OnlineRewardItem>("OnReceive", &OnlineRewardItem::OnReceive);
}
