/*
 * Makes the PVP windows usable from their templates in one call: component classes are registered
 * under their types, then handler strings are bound to methods of those classes. The call has to
 * come before a window's template is loaded, as the window tests' SetUp does. A handler added to a
 * template needs a matching line here.
 */
#include "online/screens/pvp/PVPScreens.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/UIEvent.h"
#include "items/screens/drops/RewardUIItem.h"
#include "online/screens/pvp/KingRewardInfoPanel.h"
#include "online/screens/pvp/PVP1V1Panel.h"
#include "online/screens/pvp/PVPKingPanel.h"
#include "online/screens/pvp/PVPResultScreens.h"
#include "online/screens/pvp/PVPWaitPanel.h"
#include "online/screens/rankings/RankItemUI.h"

namespace PVPScreens {

void RegisterTypes() {
  using engine::ComponentRegistry;
  using engine::UIHandlers;
  // KingPlayerInfoUI is a row, not a window: KingResultPanel holds one as the prefab for its score
  // list.
  ComponentRegistry::Register<KingPlayerInfoUI>();
  ComponentRegistry::Register<PVPKingPanel>();
  ComponentRegistry::Register<PVP1V1Panel>();
  ComponentRegistry::Register<PVPWaitPanel>();
  ComponentRegistry::Register<KingRewardInfoPanel>();
  ComponentRegistry::Register<KingResultPanel>();
  ComponentRegistry::Register<PVP1V1StartPanel>();
  ComponentRegistry::Register<PVP1V1ResultPanel>();
  UIHandlers::Register<KingPlayerInfoUI>("OnClick", &KingPlayerInfoUI::OnClick);
  UIHandlers::Register<PVPKingPanel>("OnQueryWorldRank", &PVPKingPanel::OnQueryWorldRank);
  UIHandlers::Register<PVPKingPanel>("OnQueryPlayerRank", &PVPKingPanel::OnQueryPlayerRank);
  UIHandlers::Register<PVPKingPanel>("OnStartMatch", &PVPKingPanel::OnStartMatch);
  UIHandlers::Register<PVPKingPanel>("OnStore", &PVPKingPanel::OnStore);
  UIHandlers::Register<PVPKingPanel>("OnShowReward", &PVPKingPanel::OnShowReward);
  UIHandlers::Register<PVP1V1Panel>("OnStore", &PVP1V1Panel::OnStore);
  UIHandlers::Register<PVP1V1Panel>("OnReward", &PVP1V1Panel::OnReward);
  // The string is the name the template uses and need not equal the method's: "ClosePanel" runs
  // OnClose. A method can be renamed freely, but a changed string no longer matches the template.
  UIHandlers::Register<KingRewardInfoPanel>("ClosePanel", &KingRewardInfoPanel::OnClose);
  UIHandlers::Register<KingRewardInfoPanel>("OnSingleReward", &KingRewardInfoPanel::OnSingleReward);
  UIHandlers::Register<PVP1V1Panel>("OnMatch", &PVP1V1Panel::OnMatch);
  UIHandlers::Register<PVPWaitPanel>("OnExitRoom", &PVPWaitPanel::OnExitRoom);
  UIHandlers::Register<KingResultPanel>("OnExit", &KingResultPanel::OnExit);
  UIHandlers::Register<PVP1V1ResultPanel>("OnExit", &PVP1V1ResultPanel::OnExit);
}

}  // namespace PVPScreens
