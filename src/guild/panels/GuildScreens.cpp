/*
 * Makes the guild screens known to the engine by registering their component types and the
 * handlers their buttons and toggles call by name. A handler is registered under its type together
 * with a text name, so the same name can serve several types, as "OnConfirm" does here. The names
 * are plain strings that the compiler can't check against the layouts, so renaming a method is
 * harmless while changing its string cuts the link.
 */
#include "guild/panels/GuildScreens.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/UIEvent.h"
#include "guild/GuildShopPanel.h"
#include "guild/panels/GuildActivitySkillUIPanel.h"
#include "guild/panels/GuildCheckinRewardPanel.h"
#include "guild/panels/GuildDataUIControl.h"
#include "guild/panels/GuildIconSelectPanel.h"
#include "guild/panels/GuildJoinRequestPanel.h"
#include "guild/panels/GuildSkillViews.h"

void GuildScreens::RegisterTypes() {
  using engine::ComponentRegistry;
  using engine::UIHandlers;
  // Rows and sub-controls are registered as well as the panels, since each is a component in its
  // own right.
  ComponentRegistry::Register<GuildActivitySkillUIPanel>();
  ComponentRegistry::Register<GuildActivitySkillItem>();
  ComponentRegistry::Register<LevelSkillItem>();
  ComponentRegistry::Register<GuildLevelSkillUIControl>();
  ComponentRegistry::Register<GuildCheckinRewardPanel>();
  ComponentRegistry::Register<GuildCheckinRewardUI>();
  ComponentRegistry::Register<GuildIconSelectPanel>();
  ComponentRegistry::Register<GuildIconItem>();
  ComponentRegistry::Register<GuildDataUIControl>();
  ComponentRegistry::Register<GuildJoinRequestPanel>();
  ComponentRegistry::Register<JoinGruildRequestUI>();

  UIHandlers::Register<GuildActivitySkillItem>("OnAddLevel", &GuildActivitySkillItem::OnAddLevel);
  UIHandlers::Register<LevelSkillItem>("OnLvUp", &LevelSkillItem::OnLvUp);
  // Only the handler of the shop panel is added here; its component type isn't registered in this
  // function.
  UIHandlers::Register<GuildShopPanel>("OnResetShop", &GuildShopPanel::OnResetShop);
  UIHandlers::Register<GuildDataUIControl>("OnUpdateInfo", &GuildDataUIControl::OnUpdateInfo);
  UIHandlers::Register<GuildDataUIControl>("OnLevelUp", &GuildDataUIControl::OnLevelUp);
  UIHandlers::Register<GuildIconSelectPanel>("RandomIcon", &GuildIconSelectPanel::RandomIcon);
  UIHandlers::Register<GuildIconSelectPanel>("OnConfirm", &GuildIconSelectPanel::OnConfirm);
  // The three tabs have a handler each, so a tab's name alone tells which part of the emblem is
  // being picked.
  UIHandlers::Register<GuildIconSelectPanel>("OnTabSign", &GuildIconSelectPanel::OnTabSign);
  UIHandlers::Register<GuildIconSelectPanel>("OnTabFrame", &GuildIconSelectPanel::OnTabFrame);
  UIHandlers::Register<GuildIconSelectPanel>("OnTabColor", &GuildIconSelectPanel::OnTabColor);
  // Row buttons name the list's handlers; the row hands itself to its list.
  UIHandlers::Register<JoinGruildRequestUI>("OnConfirm", &JoinGruildRequestUI::ConfirmInList);
  UIHandlers::Register<JoinGruildRequestUI>("OnRemove", &JoinGruildRequestUI::RemoveInList);
  // Like the request rows, an icon row is registered with a method of its own that passes the
  // choice on to the picker.
  UIHandlers::Register<GuildIconItem>("OnSelect", &GuildIconItem::SelectInPicker);
  UIHandlers::Register<GuildJoinRequestPanel>("OnConfirmAll", &GuildJoinRequestPanel::OnConfirmAll);
  UIHandlers::Register<GuildJoinRequestPanel>("OnRemoveAll", &GuildJoinRequestPanel::OnRemoveAll);
  UIHandlers::Register<GuildJoinRequestPanel>("OnNeedCheck", &GuildJoinRequestPanel::OnNeedCheck);
  UIHandlers::Register<GuildJoinRequestPanel>("OnAutoAllow", &GuildJoinRequestPanel::OnAutoAllow);
  UIHandlers::Register<GuildJoinRequestPanel>("OnNotAllow", &GuildJoinRequestPanel::OnNotAllow);
}
