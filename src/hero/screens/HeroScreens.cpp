/*
 * Makes the hero screens usable by the engine: it registers their component types and binds
 * handler names to methods, and it gives the screens short ways to the account, a hero and the
 * account manager. Registration has to come before a screen is made from its template. The
 * accessors share one guard and return null in a bot process where the game control is not set up,
 * so callers check the result before using it.
 */
#include "hero/screens/HeroScreens.h"

#include "app/GameControl.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/UIEvent.h"
#include "hero/screens/HeadFramePanel.h"
#include "hero/screens/HeadPicPanel.h"
#include "hero/screens/PlayerCardPanel.h"
#include "hero/screens/PlayerInfoPanel.h"
#include "hero/screens/RoleSettingItem.h"
#include "hero/screens/SimpleHeadPic.h"
#include "hero/screens/hub/RoleSelectUIControl.h"
#include "hero/screens/hub/RoleSimpleInfoPanel.h"
#include "hero/screens/hub/RoleUIControl.h"
#include "hero/screens/looks/RoleFashionUIControl.h"
#include "hero/screens/skills/RoleEncyclopediaUIPanel.h"
#include "hero/screens/skills/RoleImagePreviewPanel.h"
#include "hero/screens/skills/RoleInfoPanel.h"
#include "hero/screens/skills/RoleInfoUI.h"
#include "hero/screens/skills/RolePreviewPanel.h"
#include "hero/screens/skills/SkillEquipSetUIControl.h"
#include "hero/screens/skills/SkillInfoUIControl.h"
#include "hero/screens/skills/SkillWidgets.h"
#include "hero/screens/training/AttrItem.h"
#include "hero/screens/training/RoleTrainingPanel.h"
#include "hero/screens/training/RoleTrainingUI_Ability.h"
#include "hero/screens/training/RoleTrainingUI_ClassUp.h"
#include "hero/screens/training/RoleTrainingUI_Fate.h"
#include "hero/screens/training/RoleTrainingUI_LevelUp.h"
#include "hero/screens/training/StarUIControl.h"
#include "items/screens/runes/RuneInfoUI.h"
#include "items/screens/runes/RuneUIPanel.h"
#include "sdk/ScreenshotShareControl.h"
#include "startup/AccountManager.h"
#include "startup/screens/AccountSubInfoUI.h"

#include <initializer_list>
#include <utility>

// Can run more than once in a process, as the portrait tests call it in every SetUp, so whatever
// is added here has to bear repeating. A new widget needs its component registered, and each
// method that a template calls by name needs a handler line as well.
void HeroScreens::RegisterTypes() {
  using engine::ComponentRegistry;
  using engine::UIHandlers;
  ComponentRegistry::Register<AttrItem>();
  ComponentRegistry::Register<RoleUIControl>();
  ComponentRegistry::Register<RoleInfoUI>();
  ComponentRegistry::Register<PlayerInfoPanel>();
  ComponentRegistry::Register<SkillEquipSetUIControl>();
  ComponentRegistry::Register<StarUIControl>();
  ComponentRegistry::Register<RoleFashionUIControl>();
  ComponentRegistry::Register<RoleFashionItem>();
  // The handler is found by class and string together, which is why "OnClick" can serve several
  // classes below. The compiler does not compare the string with the method's name, so renaming a
  // method leaves the key as it was.
  UIHandlers::Register<RoleFashionItem>("OnClick", &RoleFashionItem::OnClick);
  UIHandlers::Register<RoleFashionUIControl>("OnSetSkin", &RoleFashionUIControl::OnSetSkin);
  UIHandlers::Register<RoleFashionUIControl>("OnGoStore", &RoleFashionUIControl::OnGoStore);
  UIHandlers::Register<RoleFashionUIControl>("OnChangeRole", &RoleFashionUIControl::OnChangeRole);
  ComponentRegistry::Register<RolePreviewPanel>();
  ComponentRegistry::Register<RolePreviewUI>();
  ComponentRegistry::Register<RoleInfoPanel>();
  ComponentRegistry::Register<RoleImagePreviewPanel>();
  ComponentRegistry::Register<RoleImageSelect>();
  ComponentRegistry::Register<RoleEncyclopediaUIPanel>();
  ComponentRegistry::Register<RoleEncyclopedia_Info>();
  UIHandlers::Register<RoleInfoPanel>("OnClose", &RoleInfoPanel::OnClose);
  UIHandlers::Register<RolePreviewPanel>("ChangeRole", &RolePreviewPanel::ChangeRole);
  UIHandlers::Register<RolePreviewPanel>("OnLeft", &RolePreviewPanel::OnLeft);
  UIHandlers::Register<RolePreviewPanel>("OnRight", &RolePreviewPanel::OnRight);
  UIHandlers::Register<RolePreviewPanel>("OnRole2DPreview", &RolePreviewPanel::OnRole2DPreview);
  // The key is spelled like the method. Whatever refers to the handler uses this exact string, so
  // the two sides have to change together.
  UIHandlers::Register<RoleImagePreviewPanel>("OnColse", &RoleImagePreviewPanel::OnColse);
  // This panel comes from the item screens' rune folder but is registered with the hero screens;
  // only its component is registered here, with no handlers.
  ComponentRegistry::Register<RuneUIPanel>();
  ComponentRegistry::Register<RoleTrainingPanel>();
  ComponentRegistry::Register<RoleTrainingUI_Ability>();
  ComponentRegistry::Register<RoleTrainingUI_ClassUp>();
  ComponentRegistry::Register<RoleTrainingUI_Fate>();
  ComponentRegistry::Register<RoleFateItem>();
  ComponentRegistry::Register<RoleTrainingUI_LevelUp>();
  // This control registers its own types, so additions to the role settings belong in its
  // RegisterTypes and not in this list.
  RoleSettingUIControl::RegisterTypes();
  ComponentRegistry::Register<StarItemIcon>();
  UIHandlers::Register<StarItemIcon>("OnItemClick", &StarItemIcon::OnItemClick);
  // The component itself is registered further up; these lines add only its handlers.
  UIHandlers::Register<StarUIControl>("ClickOpenButton", &StarUIControl::ClickOpenButton);
  UIHandlers::Register<StarUIControl>("OnLeftButton", &StarUIControl::OnLeftButton);
  UIHandlers::Register<StarUIControl>("OnRightButton", &StarUIControl::OnRightButton);
  ComponentRegistry::Register<SkillInfoUIControl>();
  ComponentRegistry::Register<SkillIconControl>();
  ComponentRegistry::Register<SkillSetupInfoUI>();
  ComponentRegistry::Register<SkillListObject>();
  ComponentRegistry::Register<SimpleSkillIconControl>();
  ComponentRegistry::Register<RoleSimpleInfoPanel>();
  ComponentRegistry::Register<RoleSelectUIControl>();
  ComponentRegistry::Register<ScreenshotShareControl>();
  // The share control keeps its handler names in its own class, while its component is registered
  // here. Both calls are needed for its buttons to work.
  ScreenshotShareControl::RegisterHandlers();

  using List = RoleSelectUIControl;
  // The pair type is written out because a braced list gives the compiler nothing to deduce it
  // from. It also sets the shape of an entry: a non-const method that returns void and takes no
  // arguments. The pair for "OnRune", for example, ends up as Register<List>("OnRune",
  // &List::OnRune).
  for (auto [name, handler] : std::initializer_list<std::pair<const char*, void (List::*)()>>{
           {"OnTraining", &List::OnTraining}, {"OnEquip", &List::OnEquip}, {"OnSkill", &List::OnSkill},
           {"OnRune", &List::OnRune}, {"OnPreview", &List::OnPreview}, {"OnFashion", &List::OnFashion},
           {"OnSummon", &List::OnSummon}, {"OnGetInfo", &List::OnGetInfo}, {"OnSetLeader", &List::OnSetLeader},
           {"OnRoleRanking", &List::OnRoleRanking}, {"OnCancelReviewSkill", &List::OnCancelReviewSkill},
           {"OnDetailInfo", &List::OnDetailInfo}, {"OnShare", &List::OnShare}})
    UIHandlers::Register<List>(name, handler);
  // The cell and the panel are separate components, and both are needed: the picker looks for a
  // HeadPicItem on the cells of its list.
  ComponentRegistry::Register<HeadPicItem>();
  ComponentRegistry::Register<HeadPicPanel>();
  ComponentRegistry::Register<HeadFramePanel>();
  // No handler goes with this one: it waits until the game is ready and an account exists, then
  // shows the portrait without any touch.
  ComponentRegistry::Register<SimpleHeadPic>();
  // The card's profile widget belongs to the start-up screens; the card
  // template needs it wherever the hero screens are registered alone.
  ComponentRegistry::Register<AccountSubInfoUI>();
  ComponentRegistry::Register<PlayerCardPanel>();
  ComponentRegistry::Register<PlayerInfoAttrItem>();
  // Two handlers for one cell, as the touch lands in different places: on the portrait when it is
  // unlocked, and on the overlay, which explains the conditions, while it is locked.
  UIHandlers::Register<HeadPicItem>("OnClick", &HeadPicItem::OnClick);
  UIHandlers::Register<HeadPicItem>("OnClickDisable", &HeadPicItem::OnClickDisable);
  UIHandlers::Register<HeadPicPanel>("OnOk", &HeadPicPanel::OnOk);
  // Cancel only closes the picker. The selection stays in the cached panel, and no request is
  // sent.
  UIHandlers::Register<HeadPicPanel>("OnCancel", &HeadPicPanel::OnCancel);
  UIHandlers::Register<HeadFramePanel>("OnClose", &HeadFramePanel::OnClose);
  UIHandlers::Register<PlayerCardPanel>("SendFriendRequest", &PlayerCardPanel::SendFriendRequest);
  UIHandlers::Register<PlayerCardPanel>("OnJoinGuild", &PlayerCardPanel::OnJoinGuild);
  UIHandlers::Register<PlayerCardPanel>("OnClose", &PlayerCardPanel::OnClose);
  UIHandlers::Register<PlayerInfoPanel>("OnCancel", &PlayerInfoPanel::OnCancel);

  using Skills = SkillEquipSetUIControl;
  UIHandlers::Register<Skills>("OnLeftArrow", &Skills::OnLeftArrow);
  UIHandlers::Register<Skills>("OnRightArrow", &Skills::OnRightArrow);
  // Here the key and the method differ: "OnShowInfo" calls OnShowInfoButton, and "OnSkillView"
  // below calls OnSkillViewButton. Searching for the method's name will not find the key used
  // elsewhere.
  UIHandlers::Register<Skills>("OnShowInfo", &Skills::OnShowInfoButton);
  UIHandlers::Register<Skills>("OnSkillView", &Skills::OnSkillViewButton);
  UIHandlers::Register<Skills>("OnClickSkillViewInfo", &Skills::OnClickSkillViewInfo);
  UIHandlers::Register<Skills>("OnCloseSkillView", &Skills::OnCloseSkillView);
  UIHandlers::Register<SkillInfoUIControl>("OnLevelUp", &SkillInfoUIControl::OnLevelUp);
  // The same key as in the skill set control above, but bound to this class's own method; the
  // class keeps the two apart.
  UIHandlers::Register<SkillInfoUIControl>("OnSkillView", &SkillInfoUIControl::OnSkillView);
  UIHandlers::Register<SkillInfoUIControl>("OnClose", &SkillInfoUIControl::OnClose);
  UIHandlers::Register<SkillIconControl>("OnClick", &SkillIconControl::OnClick);
  UIHandlers::Register<SimpleSkillIconControl>("OnClick", &SimpleSkillIconControl::OnClick);

  using Hub = RoleUIControl;
  // "OnFashion" and "OnPreview" are also keys of the role selection control, so a change to one
  // screen's button leaves the other's alone.
  UIHandlers::Register<Hub>("OnRoleClick", &Hub::OnRoleClick);
  UIHandlers::Register<Hub>("OnNewEquip", &Hub::OnNewEquip);
  UIHandlers::Register<Hub>("OnClickSkill", &Hub::OnClickSkill);
  UIHandlers::Register<Hub>("OnRuneClick", &Hub::OnRuneClick);
  UIHandlers::Register<Hub>("OnFashion", &Hub::OnFashion);
  UIHandlers::Register<Hub>("OnPreview", &Hub::OnPreview);
  UIHandlers::Register<Hub>("OnClickStar", &Hub::OnClickStar);
  UIHandlers::Register<Hub>("OnClickRoleInfo", &Hub::OnClickRoleInfo);
  UIHandlers::Register<Hub>("OnRoleInfo", &Hub::OnRoleInfo);
  UIHandlers::Register<Hub>("OnSelectPlayer", &Hub::OnSelectPlayer);

  using Panel = RoleTrainingPanel;
  // These two are the training panel's own buttons; confirming or cancelling is bound separately
  // on the level-up and class-up parts below.
  UIHandlers::Register<Panel>("OnLevelUp", &Panel::OnLevelUp);
  UIHandlers::Register<Panel>("OnClassUp", &Panel::OnClassUp);
  UIHandlers::Register<Panel>("OnToogle_Ability", &Panel::OnToogle_Ability);
  UIHandlers::Register<Panel>("OnToogle_Fate", &Panel::OnToogle_Fate);
  UIHandlers::Register<Panel>("OnToogle_Raid", &Panel::OnToogle_Raid);
  UIHandlers::Register<Panel>("OnGetFragment", &Panel::OnGetFragment);
  UIHandlers::Register<Panel>("OnBreak", &Panel::OnBreak);
  UIHandlers::Register<Panel>("OnBreakMultipleTimes", &Panel::OnBreakMultipleTimes);
  UIHandlers::Register<Panel>("OnLeft", &Panel::OnLeft);
  UIHandlers::Register<Panel>("OnRight", &Panel::OnRight);
  using LevelUp = RoleTrainingUI_LevelUp;
  UIHandlers::Register<LevelUp>("OneKeyMaterial", &LevelUp::OneKeyMaterial);
  UIHandlers::Register<LevelUp>("OK", &LevelUp::OK);
  UIHandlers::Register<LevelUp>("Cancel", &LevelUp::Cancel);
  using ClassUp = RoleTrainingUI_ClassUp;
  // "OK" and "Cancel" repeat the level-up keys; registering them under the wrong alias would bind
  // the other part's buttons.
  UIHandlers::Register<ClassUp>("OK", &ClassUp::OK);
  UIHandlers::Register<ClassUp>("Cancel", &ClassUp::Cancel);
}

::AccountData* HeroScreens::Account() {
  // The guard comes before Instance(), so a bot without a game control never asks for one. Role
  // depends on the null returned here.
  if (GameControl::IsNotInit_ForBot()) return nullptr;
  return GameControl::Instance()->AccountData();
}

::RoleData* HeroScreens::Role(const std::string& inRoleID) {
  ::AccountData* account = Account();
  // The condition groups as (account and a non-empty id), so without an account or with "" the
  // lookup is skipped and the result is null. An id such as "7" goes on to the account's own
  // search.
  return account && !inRoleID.empty() ? account->GetRoleDataByID(inRoleID) : nullptr;
}

::AccountManager* HeroScreens::Root() {
  // The same guard as in Account, repeated because this goes to the manager directly and also
  // serves when no account has been loaded yet.
  if (GameControl::IsNotInit_ForBot()) return nullptr;
  // Hands out a plain pointer; the game control keeps ownership, so callers must not delete it.
  return GameControl::Instance()->AccountManager.get();
}
