/*
 * Registers the components of the daily draw and online reward windows and ties handler names to
 * their methods. Both happen in one call, and LittleMaryUIPanel registers its own types from
 * there.
 */
#include "events/daily/DailyDrawScreens.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/UIEvent.h"
#include "events/LittleMaryUIPanel.h"
#include "events/daily/LuckyCatAutoScroll.h"
#include "events/daily/LuckyCatPanel.h"
#include "events/daily/OnlineRewardItem.h"
#include "events/daily/OnlineRewardUI.h"

void DailyDrawScreens::RegisterTypes() {
  using engine::ComponentRegistry;
  using engine::UIHandlers;
  LittleMaryUIPanel::RegisterTypes();
  ComponentRegistry::Register<LuckyCatPanel>();
  ComponentRegistry::Register<LuckyCatAutoScroll>();
  // The string is the name the handler is registered under, so renaming the method leaves it
  // unchanged.
  UIHandlers::Register<LuckyCatPanel>("Play", &LuckyCatPanel::Play);
  UIHandlers::Register<LuckyCatPanel>("OnClose", &LuckyCatPanel::OnClose);
  ComponentRegistry::Register<OnlineRewardUI>();
  ComponentRegistry::Register<OnlineRewardItem>();
  UIHandlers::Register<OnlineRewardItem>("OnReceive", &OnlineRewardItem::OnReceive);
}
