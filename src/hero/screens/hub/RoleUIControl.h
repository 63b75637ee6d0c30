#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "foundation/ui/DragRotationControl.h"
#include "foundation/ui/UIPanel.h"
#include "hero/model/RoleData.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class EquipmentPanel;
class RoleFashionUIControl;
class RoleInfoUI;
class RolePreviewPanel;
class RoleTrainingPanel;
class RuneUIPanel;
class SkillEquipSetUIControl;
class StarUIControl;
struct ItemData;

// The hero hub: one hero at a time, in front of the lobby's showroom, with a
// tab per child screen (training, equipment, skills, runes, skins, star
// chart, preview). Each tab loads its child screen once through the panel
// registry, puts it under the hub drawn on top, and afterwards only shows or
// hides it. The hub draws the hero's name, fight value and active sets and
// four reminder dots; child screens reach it through GetPanel to redraw
// those after a change.
//
// Child screens arrive a frame or more after their tab was chosen: the
// training, skins and preview screens stay hidden when the tab moved on
// meanwhile, the others are hidden by the next tab change. A screen the
// registry cannot give leaves the tab state as chosen and is skipped.
//
// One per scene, made by the panel registry. Main thread only.
class RoleUIControl : public UIPanel<RoleUIControl> {
 public:
  static constexpr std::string_view kTypeName = "RoleUIControl";
  static constexpr std::string_view Name = "UI/Role/RoleUIControl";

  enum class eSelectMode : int32_t { Role = 0, Equip = 1, Skill = 2, Pet = 3, Rune = 4, Fashion = 5, Star = 6, Preview = 7 };

  engine::Ref<engine::Text> RoleName;
  engine::Ref<engine::Text> AttackValue;
  engine::Ref<engine::Text> AliveValue;
  engine::Ref<::RoleInfoUI> RoleInfoUI;
  engine::Ref<engine::GameObject> Info_buttom;
  engine::Ref<::DragRotationControl> DragRotationControl;
  engine::Ref<engine::GameObject> TrainingToogle;
  engine::Ref<engine::GameObject> EquipToggle;
  engine::Ref<engine::GameObject> SkillToggle;
  engine::Ref<engine::GameObject> FashionToggle;
  engine::Ref<engine::GameObject> RuneButton;
  engine::Ref<engine::GameObject> Remind_Role;
  engine::Ref<engine::GameObject> Remind_Equip;
  engine::Ref<engine::GameObject> Remind_Skill;
  engine::Ref<engine::GameObject> Remind_Rune;
  engine::Ref<engine::GameObject> Select_Role;
  engine::Ref<engine::GameObject> Select_Equip;
  engine::Ref<engine::GameObject> Select_Skill;
  engine::Ref<engine::GameObject> Select_Rune;
  engine::Ref<engine::GameObject> Select_Faction;
  engine::Ref<engine::GameObject> Select_Star;
  engine::Ref<engine::GameObject> GrilHide;
  bool IsLoadPlayer = false;
  // Swapped while the skill page shows its skill detail view.
  std::vector<engine::Ref<engine::GameObject>> SkillViewShowList;
  std::vector<engine::Ref<engine::GameObject>> SkillViewHideList;

  eSelectMode _NowSelectMode = eSelectMode::Equip;
  // The character ID of the hero shown.
  std::string NowRoleID;
  // Told the new hero ID when a child screen switches hero.
  std::function<void(const std::string&)> onChangeRole;

  // The child screens loaded so far, kept for the hub's life.
  engine::Ref<::RoleTrainingPanel> _RoleTrainingPanel;
  engine::Ref<::EquipmentPanel> EquipmentPanel;
  engine::Ref<::SkillEquipSetUIControl> SkillPanel;
  engine::Ref<::StarUIControl> StarUIControl;
  engine::Ref<::RuneUIPanel> _RuneUIPanel;
  engine::Ref<::RoleFashionUIControl> _FashionPanel;
  engine::Ref<::RolePreviewPanel> _RolePreviewPanel;

  RoleUIControl() = default;
  // A copy starts with no child screens and no hero.
  RoleUIControl(const RoleUIControl& other);

  // Shows the hub (no loading overlay), puts it on the tool bar's history
  // hiding the panel before, and hands it over; null when it cannot be had.
  static void ShowPanel(std::function<void(RoleUIControl*)> inCallback);
  // The hub without showing it.
  static void GetPanel(std::function<void(RoleUIControl*)> inCallback);

  // The account's hero, or a placeholder at its first class for a hero not
  // owned (a record of the character row; empty without one). Looked up on
  // every call.
  RoleData NowRoleData() const;

  // The hero on the training tab, then the redraw.
  void SetRole(const RoleData& inRole);
  // Opens a tab; Pet and Star do nothing.
  void SetMode(eSelectMode inMode);
  void SetPreviewRole(const std::string& inStaticID);
  void ShowHideAllButton(bool isShow);
  // The hero's name, fight value and active sets, from a fresh sum.
  void UpdateRoleInfo();
  void RefreshRemind_Role();
  void RefreshRemind_Equip();
  void RefreshRemind_Skill();
  void RefreshRemind_Rune();
  void RefreshRemind_Pet() {}
  // The runes tab when the stage left "Rune" to open on return (which is
  // then cleared).
  bool OpenUIFunction();
  // The showroom hero's battle numbers after an equipment change.
  void ChangeEquip(const ItemData* inItemData);
  void DisplayRole();
  void RefreshLayout();
  void CloseAllPanel();

  void OnRoleClick(bool isOn);
  void OnNewEquip();
  void OnClickSkill(bool isOpen);
  void OnRuneClick(bool isOn);
  void OnFashion(bool isOn);
  void OnPreview(bool isOn);
  void OnClickStar(bool isOpen);
  void OnClickRoleInfo();
  void OnRoleInfo();
  void OnSelectPlayer();

  // The callbacks handed to the child screens.
  void OnChangeRole(const RoleData& inRoleData);
  void OnEquipChange(const ItemData& inItemData, bool isEquip);
  void OnSkillView();
  void OnCloseSkillView();

  // The text of the active sets: each set of 2 or more worn pieces in its
  // colour, followed by a blank.
  static std::string ActiveSetText(const std::string& inRoleID);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // The account's record of the hero shown, or null.
  RoleData* OwnedRole() const;
  void Attach(engine::Component* inChild);
  void ShowRoleInShowroom(int32_t inCameraMode);
  // The reminder test of the equipment manager for the kind.
  static bool IsRemind(std::string_view inKind);

  bool _TrainingBound = false;
  bool _RuneBound = false;
  bool _FashionBound = false;
  bool _PreviewBound = false;
};
BOOST_DESCRIBE_STRUCT(RoleUIControl, (UIPanel<RoleUIControl>),
                      (RoleName, AttackValue, AliveValue, RoleInfoUI, Info_buttom, DragRotationControl, TrainingToogle,
                       EquipToggle, SkillToggle, FashionToggle, RuneButton, Remind_Role, Remind_Equip, Remind_Skill,
                       Remind_Rune, Select_Role, Select_Equip, Select_Skill, Select_Rune, Select_Faction, Select_Star,
                       GrilHide, IsLoadPlayer, SkillViewShowList, SkillViewHideList))
