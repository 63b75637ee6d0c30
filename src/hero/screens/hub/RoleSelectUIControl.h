#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ui/DragRotationControl.h"
#include "foundation/ui/IconStarControl.h"
#include "foundation/ui/UIPanel.h"
#include "hero/model/RoleData.h"
#include "hero/screens/RoleSettingItem.h"
#include "hero/screens/hub/RoleSimpleInfoPanel.h"
#include "items/screens/inventory/ItemListUIControl.h"
#include "sdk/ScreenshotShareControl.h"

#include <boost/describe.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class RoleUIControl;
class SimpleSkillIconControl;
struct SkillStaticData;

// The hero list of the lobby: every owned hero and every hero that could be
// summoned, in the hero screens' order. The picked hero stands in the lobby
// showroom with its rarity, stars, skills, level, fight value and fragment
// progress; from here the player summons a hero from its fragments, makes
// an owned hero the leader, plays a looping preview of one of its skills,
// and opens the hero hub on one of its tabs.
//
// Whoever opens it, it opens on the account's leader. The summon, leader
// and lesson requests report failure only by skipping their success steps;
// each answer redraws from the account copy as it is then.
//
// One per lobby scene, made by the panel registry. Main thread only.
class RoleSelectUIControl : public UIPanel<RoleSelectUIControl> {
 public:
  static constexpr std::string_view kTypeName = "RoleSelectUIControl";
  static constexpr std::string_view Name = "UI/Role/RoleSelectUIControl";
  // Seconds between two casts of the previewed skill, before its own cast
  // time.
  static constexpr float ReviewSkillInterval = 3.0f;

  engine::Ref<::RoleSettingUIControl> RoleSettingUIControl;
  engine::Ref<::RoleSimpleInfoPanel> RoleSimpleInfoPanel;
  engine::Ref<engine::GameObject> RoleSummonObject;
  engine::Ref<engine::GameObject> RoleInfoObject;
  engine::Ref<engine::GameObject> SummonObject;
  engine::Ref<engine::GameObject> SummonButton;
  engine::Ref<engine::GameObject> LeaderFunction;
  engine::Ref<engine::GameObject> LeaderButtonShowHide;
  engine::Ref<engine::GameObject> CancelReviewSkillMask;
  engine::Ref<engine::GameObject> ShowUIOnExistRole;
  engine::Ref<engine::Text> FragmentCount_Simple;
  engine::Ref<engine::Text> Level;
  engine::Ref<engine::Text> FightValue;
  engine::Ref<engine::Text> RoleDescription;
  engine::Ref<engine::Image> FragmentCountBar_Simple;
  engine::Ref<engine::Image> RoleQuality;
  engine::Ref<::IconStarControl> IconStarControl_Detail;
  engine::Ref<engine::GameObject> Remind_Training;
  engine::Ref<engine::GameObject> Remind_Equip;
  engine::Ref<engine::GameObject> Remind_Skill;
  engine::Ref<engine::GameObject> Remind_Rune;
  engine::Ref<engine::GameObject> RoleButton;
  engine::Ref<engine::GameObject> EquipButton;
  engine::Ref<engine::GameObject> SkillButton;
  engine::Ref<engine::GameObject> RuneButton;
  engine::Ref<engine::GameObject> FashionButton;
  engine::Ref<engine::GameObject> ShareButton;
  engine::Ref<::DragRotationControl> DragRotationControl;
  engine::Ref<engine::Animator> RoleSelectListAnimator;
  engine::Ref<ItemListUIControl> ItemListUIControl_ExclusiveItems;
  engine::Ref<::ScreenshotShareControl> ScreenshotShareControl;

  // The character ID of the hero shown; survives hiding, ShowPanel resets it
  // to the leader.
  std::string _RoleID;
  // Set while the skill preview loop runs.
  bool _KeepShowSkill = false;
  // Casts the running preview has asked of the showroom hero so far.
  int _ReviewCastCount = 0;

  // The account's record of _RoleID, or null when it is not owned.
  ::RoleData* _RoleData() const;

  // Shows the list (no loading overlay) on the tool bar's history, hands it
  // to the callback and then turns it to the leader.
  static void ShowPanel(std::function<void(RoleSelectUIControl*)> inCallback);

  // The empty ID is the account's leader.
  void SetData(const std::string& inRoleID);
  // From the hub: the list follows a hero change made there.
  void OnChangeRole(const std::string& inRoleID);
  // From the picker: then the lesson prompt of an owned hero.
  void OnChangeRole(const ::RoleData& inRoleData);
  void ShowHideAllButton(bool isShow);

  void OnTraining();
  void OnEquip();
  void OnSkill();
  void OnRune();
  void OnPreview();
  void OnFashion();
  void OnSummon();
  void OnGetInfo();
  void OnSetLeader();
  void OnRoleRanking();
  void OnDetailInfo() {}
  void OnReviewSkillClick(SimpleSkillIconControl* inSkillIcon);
  void OnCancelReviewSkill();
  // The share button sits beside the overlay, not inside it, so the screen
  // hands the press on.
  void OnShare() {
    if (ScreenshotShareControl) ScreenshotShareControl->OnShare();
  }
  // The lesson of the hero's collect skill, asked once per hero.
  void ProcessRoleTeach(const ::RoleData& inRoleData);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // What runs each time the list is shown and when the share overlay closes.
  void OnShown();
  // The hub on the shown hero, when it is owned, then the page given.
  void OpenHubOnOwnedRole(void (*inPage)(RoleUIControl*));
  void RebuildList();
  void ShowInShowroom(int inCameraMode) const;
  engine::Task CoReviewSkill(std::string inSkillID);

  std::weak_ptr<engine::TaskState> _ReviewTask;
};
BOOST_DESCRIBE_STRUCT(RoleSelectUIControl, (UIPanel<RoleSelectUIControl>),
                      (RoleSettingUIControl, RoleSimpleInfoPanel, RoleSummonObject, RoleInfoObject, SummonObject,
                       SummonButton, LeaderFunction, LeaderButtonShowHide, CancelReviewSkillMask, ShowUIOnExistRole,
                       FragmentCount_Simple, Level, FightValue, RoleDescription, FragmentCountBar_Simple, RoleQuality,
                       IconStarControl_Detail, Remind_Training, Remind_Equip, Remind_Skill, Remind_Rune, RoleButton,
                       EquipButton, SkillButton, RuneButton, FashionButton, ShareButton, DragRotationControl,
                       RoleSelectListAnimator, ItemListUIControl_ExclusiveItems, ScreenshotShareControl))
