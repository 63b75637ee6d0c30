/*
 * Gives the reward windows one place to register their types and to reach the account, the lobby
 * and common UI. Root is the base of the account lookups: Info follows it to the profile, Gold
 * reads from Info, and IsOn asks the root's version control. A missing link on the way ends in
 * null, 0 or false instead of a failure, so callers can ask before a login. Nothing is cached
 * here; the lookups run afresh on each call.
 */
#include "events/screens/rewards/AddGoldRewardScreens.h"

#include "app/GameControl.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"
#include "events/model/EventTimeLeft.h"
#include "events/screens/AddGoldRewardPanel_A.h"
#include "events/screens/AddGoldRewardPanel_B.h"
#include "events/screens/AddGoldRewardPanel_C.h"
#include "events/screens/CostGoldRewardPanel.h"
#include "events/screens/GrowthPlanUIPanel.h"
#include "events/screens/rewards/AddGoldRewardItem_A.h"
#include "events/screens/rewards/AddGoldRewardItem_B.h"
#include "events/screens/rewards/AddGoldRewardItem_C.h"
#include "events/screens/rewards/CostGoldRewardItem.h"
#include "events/screens/rewards/GrowthPlanItem.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/ui/CanvasControl.h"
#include "items/screens/drops/ExtraRewardUIControl.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "startup/AccountManager.h"
#include "startup/model/VersionControlManager.h"
#include "tables/LocalizationText.h"

#include <string>

void AddGoldRewardScreens::RegisterTypes() {
  using engine::ComponentRegistry;
  using engine::UIHandlers;
  ComponentRegistry::Register<AddGoldRewardPanel_A>();
  ComponentRegistry::Register<AddGoldRewardPanel_B>();
  ComponentRegistry::Register<AddGoldRewardPanel_C>();
  ComponentRegistry::Register<AddGoldRewardItem_A>();
  ComponentRegistry::Register<AddGoldRewardItem_B>();
  ComponentRegistry::Register<AddGoldRewardItem_C>();
  ComponentRegistry::Register<CostGoldRewardPanel>();
  ComponentRegistry::Register<CostGoldRewardItem>();
  ComponentRegistry::Register<GrowthPlanUIPanel>();
  ComponentRegistry::Register<GrowthPlanItem>();
  // Handlers are registered under a string and a component type, so the same "OnReceive" can serve
  // several types. Renaming a method does not change its string.
  UIHandlers::Register<AddGoldRewardItem_A>("OnReceive", &AddGoldRewardItem_A::OnReceive);
  UIHandlers::Register<AddGoldRewardItem_B>("OnReceive", &AddGoldRewardItem_B::OnReceive);
  // Here the claim handler belongs to the panel, since the rows of this window have no handler of
  // their own.
  UIHandlers::Register<AddGoldRewardPanel_C>("OnReceive", &AddGoldRewardPanel_C::OnReceive);
  UIHandlers::Register<CostGoldRewardItem>("OnReceive", &CostGoldRewardItem::OnReceive);
  // The key is spelled like the method, unlike the "OnReceive" of the other types, and whatever
  // binds to it has to use this spelling.
  UIHandlers::Register<GrowthPlanItem>("OnRecieve", &GrowthPlanItem::OnRecieve);
  UIHandlers::Register<AddGoldRewardPanel_A>("OnClose", &AddGoldRewardPanel_A::OnClose);
  UIHandlers::Register<AddGoldRewardPanel_B>("OnClose", &AddGoldRewardPanel_B::OnClose);
  UIHandlers::Register<AddGoldRewardPanel_C>("OnClose", &AddGoldRewardPanel_C::OnClose);
  UIHandlers::Register<CostGoldRewardPanel>("OnClose", &CostGoldRewardPanel::OnClose);
  UIHandlers::Register<GrowthPlanUIPanel>("OnClose", &GrowthPlanUIPanel::OnClose);
}

::AccountManager* AddGoldRewardScreens::Root() {
  // Null has two causes: there is no game control yet, or it holds no account manager.
  GameControl* game = GameControl::Existing();
  return game ? game->AccountManager.get() : nullptr;
}

AccountInfo* AddGoldRewardScreens::Info() {
  ::AccountManager* root = Root();
  // The links are tested from the outside in, because each one is reached through the one before.
  // The result is a plain pointer to the profile held by the account data, so callers borrow it
  // and should ask again rather than keep it.
  return root && root->AccountData && root->AccountData->Info ? &*root->AccountData->Info : nullptr;
}

int AddGoldRewardScreens::Gold() {
  const AccountInfo* info = Info();
  return info ? info->Gold() : 0;
}

bool AddGoldRewardScreens::IsOn(std::string_view inVersionID) {
  ::AccountManager* root = Root();
  // A missing root or version control counts as switched off.
  return root && root->VersionControlManager && root->VersionControlManager->IsVersionActive(inVersionID);
}

bool AddGoldRewardScreens::IsEventListShown() {
  const CanvasControl* top = CanvasControl::TopCanva();
  // Without a top canvas the answer is false, the same as for a closed list.
  return top && top->IsPanelShow(EventListName);
}

LobbyMainUIControl* AddGoldRewardScreens::Lobby() { return LobbyMainUIControl::Instance(); }

void AddGoldRewardScreens::ShowRewards(const std::vector<ItemData>& inItems) {
  ExtraRewardUIControl::ShowPanel(LocalizationText::Get("UI_MsgBox_GetItem"), inItems, nullptr, true);
}

void AddGoldRewardScreens::ShowTimeLeft(const EventTimeLeft& inLeft, engine::Text* inDay, engine::Text* inHour,
                                        engine::Text* inMin, engine::Text* inSec) {
  // Numbers are written without padding: 1 day, 2 hours, 3 minutes and 4 seconds give "1", "2",
  // "3" and "4".
  EngineHelper::SetTextValue(inDay, std::to_string(inLeft.Day));
  EngineHelper::SetTextValue(inHour, std::to_string(inLeft.Hour));
  EngineHelper::SetTextValue(inMin, std::to_string(inLeft.Min));
  EngineHelper::SetTextValue(inSec, std::to_string(inLeft.Sec));
}
