/*
 * Makes the components and button handlers of these reward windows known to the engine by name, so
 * that a loaded template can be bound to them. It has to run before the first of these templates
 * is loaded.
 */
#include "events/screens/rewards/StepRankCardScreens.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/UIEvent.h"
#include "events/screens/AddGoldReward_StepPanel.h"
#include "events/screens/rewards/ActivityRankBoardPanel.h"
#include "events/screens/rewards/AddGoldContinuePanel.h"
#include "events/screens/rewards/AddGoldRankPanel.h"
#include "events/screens/rewards/MonthCardPanel.h"
#include "events/screens/rewards/MonthCard_IAP_Panel.h"

void StepRankCardScreens::RegisterTypes() {
  using engine::ComponentRegistry;
  using engine::UIHandlers;
  ComponentRegistry::Register<AddGoldReward_StepTab>();
  ComponentRegistry::Register<AddGoldReward_StepItem>();
  ComponentRegistry::Register<AddGoldReward_StepPanel>();
  ComponentRegistry::Register<AddGoldContinueToogle>();
  ComponentRegistry::Register<AddGoldContinueItem>();
  ComponentRegistry::Register<AddGoldContinuePanel>();
  ComponentRegistry::Register<AddGoldRankItem>();
  ComponentRegistry::Register<AddGoldRankPanel>();
  ComponentRegistry::Register<ActivityRankBoardItem>();
  ComponentRegistry::Register<ActivityRankBoardPanel>();
  ComponentRegistry::Register<MonthCardPanel>();
  // Only the two concrete level cards are registered; their common base declares no type name of
  // its own.
  ComponentRegistry::Register<MonthCard_IAP_Panel_Lv1>();
  ComponentRegistry::Register<MonthCard_IAP_Panel_Lv2>();

  // The string is the name a template's button carries and does not follow a rename of the method.
  // "OnReceive" is registered for two classes, each with its own method.
  UIHandlers::Register<AddGoldReward_StepItem>("OnReceive", &AddGoldReward_StepItem::OnReceive);
  UIHandlers::Register<AddGoldContinueItem>("OnReceive", &AddGoldContinueItem::OnReceive);
  UIHandlers::Register<AddGoldRankPanel>("OnRank", &AddGoldRankPanel::OnRank);
  UIHandlers::Register<ActivityRankBoardPanel>("OnClose", &ActivityRankBoardPanel::OnClose);
  UIHandlers::Register<MonthCardPanel>("OnGoGetReward", &MonthCardPanel::OnGoGetReward);
}
