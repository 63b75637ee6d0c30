/*
 * Registers this group of screens' component classes with the engine, then binds handler names to
 * the methods they call. It holds no state of its own.
 */
#include "events/rewards/StepRankCardScreens.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/UIEvent.h"
#include "events/AddGoldReward_StepPanel.h"
#include "events/rewards/ActivityRankBoardPanel.h"
#include "events/rewards/AddGoldContinuePanel.h"
#include "events/rewards/AddGoldRankPanel.h"
#include "events/rewards/MonthCardPanel.h"
#include "events/rewards/MonthCard_IAP_Panel.h"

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
  // The two level cards are registered each under its own class; MonthCard_IAP_Panel_Base gets no
  // entry here.
  ComponentRegistry::Register<MonthCard_IAP_Panel_Lv1>();
  ComponentRegistry::Register<MonthCard_IAP_Panel_Lv2>();

  // Handlers are bound per class, so two item classes can both use "OnReceive" and each reach its
  // own method. The name is a plain string that the compiler does not compare with the method:
  // renaming a method leaves the string as it was, and a misspelt one still builds.
  UIHandlers::Register<AddGoldReward_StepItem>("OnReceive", &AddGoldReward_StepItem::OnReceive);
  UIHandlers::Register<AddGoldContinueItem>("OnReceive", &AddGoldContinueItem::OnReceive);
  UIHandlers::Register<AddGoldRankPanel>("OnRank", &AddGoldRankPanel::OnRank);
  UIHandlers::Register<ActivityRankBoardPanel>("OnClose", &ActivityRankBoardPanel::OnClose);
  UIHandlers::Register<MonthCardPanel>("OnGoGetReward", &MonthCardPanel::OnGoGetReward);
}
