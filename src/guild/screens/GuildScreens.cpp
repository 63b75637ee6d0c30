/*
 * Connects the guild screens to the names that UI templates use. One static function fills two
 * registries in turn: first the component types that a template may hold, then the handlers that
 * its buttons and toggles call by name. It keeps no state of its own; whatever it does lands in
 * ComponentRegistry and UIHandlers. It has to run before a guild template is loaded, which is why
 * the tests call it in their set-up. After that, control runs from a pressed widget, through the
 * registered name, to a member function of the view or row that the name was registered for.
 */
#include "guild/screens/GuildScreens.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/UIEvent.h"
#include "guild/screens/GuildActivityQuestUIPanel.h"
#include "guild/screens/GuildActivitySkillUIPanel.h"
#include "guild/screens/GuildBossPanel.h"
#include "guild/screens/GuildBossResultPanel.h"
#include "guild/screens/GuildCheckinRewardPanel.h"
#include "guild/screens/GuildDataUIControl.h"
#include "guild/screens/GuildIconSelectPanel.h"
#include "guild/screens/GuildInfoPanel.h"
#include "guild/screens/GuildJoinRequestPanel.h"
#include "guild/screens/GuildPanel.h"
#include "guild/screens/GuildQuestPanel.h"
#include "guild/screens/GuildShopPanel.h"
#include "guild/screens/GuildSkillViews.h"
#include "guild/screens/JoinGuildPanel.h"

// Two passes over the same family of views: types first, then handlers. A new view, row or cell
// that a template holds needs a line in the first pass, and each handler name its template uses
// needs one in the second.
void GuildScreens::RegisterTypes() {
  using engine::ComponentRegistry;
  using engine::UIHandlers;
  // Rows and cells are listed beside the panels that show them, because a list's cell template
  // carries components of its own. JoinGruildRequestUI keeps its odd spelling here and wherever
  // else the type is used, so a rename has to touch them all together.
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
  ComponentRegistry::Register<GuildPanel>();
  ComponentRegistry::Register<JoinGuildPanel>();
  ComponentRegistry::Register<CreateGuildPanel>();
  ComponentRegistry::Register<GuildInfoPanel>();
  ComponentRegistry::Register<GuildBossPanel>();
  ComponentRegistry::Register<GuildBossInfoUI>();
  ComponentRegistry::Register<GuildActivityQuestUIPanel>();
  ComponentRegistry::Register<GuildActivityQuestItem>();
  ComponentRegistry::Register<GuildActivityQuestRankItem>();
  ComponentRegistry::Register<GuildMemberUIControl>();
  ComponentRegistry::Register<GuildQuestPanel>();
  ComponentRegistry::Register<GuildQuestUI>();
  ComponentRegistry::Register<GuildBossResultPanel>();

  // Each line ties a text name to a member function. The compiler checks the member pointer, so
  // renaming a method without changing this line fails to build. It cannot check the text, which
  // has to equal the name written in the template letter for letter.
  UIHandlers::Register<GuildActivitySkillItem>("OnAddLevel", &GuildActivitySkillItem::OnAddLevel);
  UIHandlers::Register<LevelSkillItem>("OnLvUp", &LevelSkillItem::OnLvUp);
  UIHandlers::Register<GuildShopPanel>("OnResetShop", &GuildShopPanel::OnResetShop);
  UIHandlers::Register<GuildDataUIControl>("OnUpdateInfo", &GuildDataUIControl::OnUpdateInfo);
  UIHandlers::Register<GuildDataUIControl>("OnLevelUp", &GuildDataUIControl::OnLevelUp);
  UIHandlers::Register<GuildIconSelectPanel>("RandomIcon", &GuildIconSelectPanel::RandomIcon);
  // The same name may serve several types: OnConfirm is registered for this picker, for the
  // request row and for the boss result. The type argument keeps them apart, so a handler name has
  // to be unique only within its own type.
  UIHandlers::Register<GuildIconSelectPanel>("OnConfirm", &GuildIconSelectPanel::OnConfirm);
  UIHandlers::Register<GuildIconSelectPanel>("OnTabSign", &GuildIconSelectPanel::OnTabSign);
  UIHandlers::Register<GuildIconSelectPanel>("OnTabFrame", &GuildIconSelectPanel::OnTabFrame);
  UIHandlers::Register<GuildIconSelectPanel>("OnTabColor", &GuildIconSelectPanel::OnTabColor);
  // Row buttons name the list's handlers; the row hands itself to its list.
  UIHandlers::Register<JoinGruildRequestUI>("OnConfirm", &JoinGruildRequestUI::ConfirmInList);
  UIHandlers::Register<JoinGruildRequestUI>("OnRemove", &JoinGruildRequestUI::RemoveInList);
  // Name and method differ here as they do for the request row: the template says OnSelect, while
  // the code that runs is SelectInPicker. Look the name up here before searching for a method of
  // that name.
  UIHandlers::Register<GuildIconItem>("OnSelect", &GuildIconItem::SelectInPicker);
  UIHandlers::Register<GuildJoinRequestPanel>("OnConfirmAll", &GuildJoinRequestPanel::OnConfirmAll);
  UIHandlers::Register<GuildJoinRequestPanel>("OnRemoveAll", &GuildJoinRequestPanel::OnRemoveAll);
  // The three join rules each have a handler of their own, so a toggle group that switches one
  // rule on and another off can reach two of them for a single press.
  UIHandlers::Register<GuildJoinRequestPanel>("OnNeedCheck", &GuildJoinRequestPanel::OnNeedCheck);
  UIHandlers::Register<GuildJoinRequestPanel>("OnAutoAllow", &GuildJoinRequestPanel::OnAutoAllow);
  UIHandlers::Register<GuildJoinRequestPanel>("OnNotAllow", &GuildJoinRequestPanel::OnNotAllow);
  UIHandlers::Register<GuildPanel>("OnOpenStore", &GuildPanel::OnOpenStore);
  UIHandlers::Register<GuildPanel>("OnGuildActivityQuest", &GuildPanel::OnGuildActivityQuest);
  UIHandlers::Register<GuildPanel>("OnGuildActivitySkill", &GuildPanel::OnGuildActivitySkill);
  UIHandlers::Register<GuildPanel>("OnGuildSkill", &GuildPanel::OnGuildSkill);
  UIHandlers::Register<GuildPanel>("OnSelectView", &GuildPanel::OnSelectView);
  UIHandlers::Register<GuildPanel>("OnGuildBoss", &GuildPanel::OnGuildBoss);
  UIHandlers::Register<JoinGuildPanel>("OnReload", &JoinGuildPanel::OnReload);
  // The spelling OnSerachCancel is shared by the text name and the method. Correcting the text
  // alone would break the match with a template that still uses it.
  UIHandlers::Register<JoinGuildPanel>("OnSerachCancel", &JoinGuildPanel::OnSerachCancel);
  UIHandlers::Register<JoinGuildPanel>("OnSearchName", &JoinGuildPanel::OnSearchName);
  UIHandlers::Register<JoinGuildPanel>("OnRequestList", &JoinGuildPanel::OnRequestList);
  UIHandlers::Register<JoinGuildPanel>("OnGuildList", &JoinGuildPanel::OnGuildList);
  UIHandlers::Register<CreateGuildPanel>("OnSelectIcon", &CreateGuildPanel::OnSelectIcon);
  UIHandlers::Register<CreateGuildPanel>("OnCreateGuild", &CreateGuildPanel::OnCreateGuild);
  UIHandlers::Register<GuildInfoPanel>("OnLeaveGuild", &GuildInfoPanel::OnLeaveGuild);
  UIHandlers::Register<GuildInfoPanel>("OnCheckinRewardInfo", &GuildInfoPanel::OnCheckinRewardInfo);
  UIHandlers::Register<GuildInfoPanel>("OnChangeIcon", &GuildInfoPanel::OnChangeIcon);
  UIHandlers::Register<GuildInfoPanel>("OnGuildSkills", &GuildInfoPanel::OnGuildSkills);
  UIHandlers::Register<GuildInfoPanel>("OnCloseGuildSkills", &GuildInfoPanel::OnCloseGuildSkills);
  // Four of the member row's five names lead to methods called something else; OnKcikMember, for
  // example, runs RemoveInPanel. OnClick alone keeps its name.
  UIHandlers::Register<GuildMemberUIControl>("OnAppoint", &GuildMemberUIControl::AppointInPanel);
  UIHandlers::Register<GuildMemberUIControl>("OnInherit", &GuildMemberUIControl::InheritInPanel);
  UIHandlers::Register<GuildMemberUIControl>("OnKcikMember", &GuildMemberUIControl::RemoveInPanel);
  UIHandlers::Register<GuildMemberUIControl>("OnCheckIn", &GuildMemberUIControl::CheckInInPanel);
  UIHandlers::Register<GuildMemberUIControl>("OnClick", &GuildMemberUIControl::OnClick);
  UIHandlers::Register<GuildBossPanel>("OnCreateRoom", &GuildBossPanel::OnCreateRoom);
  UIHandlers::Register<GuildBossPanel>("OnEnterScene", &GuildBossPanel::OnEnterScene);
  UIHandlers::Register<GuildBossPanel>("OnReward", &GuildBossPanel::OnReward);
  UIHandlers::Register<GuildActivityQuestUIPanel>("OnTab_GuildRank", &GuildActivityQuestUIPanel::OnTab_GuildRank);
  UIHandlers::Register<GuildActivityQuestUIPanel>("OnTab_WorldRank", &GuildActivityQuestUIPanel::OnTab_WorldRank);
  UIHandlers::Register<GuildActivityQuestUIPanel>("OnGetQuest", &GuildActivityQuestUIPanel::OnGetQuest);
  UIHandlers::Register<GuildActivityQuestUIPanel>("OnResetQuest", &GuildActivityQuestUIPanel::OnResetQuest);
  UIHandlers::Register<GuildActivityQuestUIPanel>("OnGiveUpQuest", &GuildActivityQuestUIPanel::OnGiveUpQuest);
  UIHandlers::Register<GuildActivityQuestUIPanel>("OnReceiveQuest", &GuildActivityQuestUIPanel::OnReceiveQuest);
  UIHandlers::Register<GuildActivityQuestUIPanel>("OnShowReward", &GuildActivityQuestUIPanel::OnShowReward);
  UIHandlers::Register<GuildActivityQuestItem>("OnClick", &GuildActivityQuestItem::OnClick);
  UIHandlers::Register<GuildQuestUI>("OnCompleteQuest", &GuildQuestUI::OnCompleteQuest);
  UIHandlers::Register<GuildBossResultPanel>("OnConfirm", &GuildBossResultPanel::OnConfirm);
}
