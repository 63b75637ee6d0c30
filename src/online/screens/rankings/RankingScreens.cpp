/*
 * Makes the ranking components known to the registry and binds handler names to their methods, so
 * that a call a template stores by name, such as a button's click, reaches the code.
 */
#include "online/screens/rankings/RankingScreens.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/UIEvent.h"
#include "online/screens/rankings/RankItemUI.h"
#include "online/screens/rankings/RankingPanel.h"
#include "online/screens/rankings/RoleRankingPanel.h"

void RankingScreens::RegisterTypes() {
  using engine::ComponentRegistry;
  using engine::UIHandlers;
  ComponentRegistry::Register<RankItemUI>();
  ComponentRegistry::Register<RankingPanel>();
  ComponentRegistry::Register<RoleRankingPanel>();
  UIHandlers::Register<RankItemUI>("OnClick", &RankItemUI::OnClick);
  UIHandlers::Register<RankingPanel>("OnFightValue", &RankingPanel::OnFightValue);
  UIHandlers::Register<RankingPanel>("OnTotalFightValue", &RankingPanel::OnTotalFightValue);
  UIHandlers::Register<RankingPanel>("OnAchieve", &RankingPanel::OnAchieve);
  UIHandlers::Register<RankingPanel>("OnGuildFightValue", &RankingPanel::OnGuildFightValue);
  UIHandlers::Register<RankingPanel>("OnGuildActive", &RankingPanel::OnGuildActive);
  // The name ClosePanel leads to OnClose here, not to the panel's own ClosePanel, so that a window
  // the tool bar holds is left through the tool bar's Back.
  UIHandlers::Register<RankingPanel>("ClosePanel", &RankingPanel::OnClose);
  UIHandlers::Register<RoleRankingPanel>("ClosePanel", &RoleRankingPanel::ClosePanel);
}
