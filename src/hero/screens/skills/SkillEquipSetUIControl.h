#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ui/UIPanel.h"
#include "hero/model/RoleData.h"
#include "hero/model/SkillData.h"
#include "hero/screens/skills/SkillInfoUIControl.h"
#include "hero/screens/skills/SkillWidgets.h"

#include <boost/describe.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class SkillManager;
struct AccountData;

// The hero hub's skill page: the current hero's learned skills, one row
// each in the account's order, the detail panel for one of them, and a skill
// view in which the showroom hero plays a skill over and over. The arrows
// step through the owned heroes. The page reads the hero afresh at every use
// and works on copies of its skills; only the skill manager changes the
// account's records. Main thread only.
class SkillEquipSetUIControl : public UIPanel<SkillEquipSetUIControl> {
 public:
  static constexpr std::string_view kTypeName = "SkillEquipSetUIControl";
  static constexpr std::string_view Name = "UI/Skill/SkillEquipSetUIControl_N";
  // The demonstration's pause between two casts, before the skill's own
  // casting time.
  static constexpr float SkillViewInterval = 3.0f;

  engine::Ref<engine::Image> TopRoleIcon;
  engine::Ref<engine::Image> ElemIcon;
  engine::Ref<engine::Text> TitleText;
  std::vector<engine::Ref<SkillSetupInfoUI>> SkillSetupInfoUIs;
  engine::Ref<engine::GameObject> SkillInfoUIPrefab;
  engine::Ref<engine::GameObject> SkillInfoParent;
  engine::Ref<engine::GameObject> LeftArrow;
  engine::Ref<engine::GameObject> RightArrow;
  engine::Ref<engine::Text> SkillViewSkillName;
  engine::Ref<engine::Image> SkillViewSkillAttrIcon;
  engine::Ref<engine::Text> SkillViewDmgValue;
  std::vector<engine::Ref<engine::GameObject>> SkillViewShowList;
  std::vector<engine::Ref<engine::GameObject>> SkillViewHideList;

  // The page switched to another hero.
  std::function<void(const RoleData&)> onChangeRole;
  // The skill view opened or closed.
  std::function<void()> onSkillView;
  std::function<void()> onCloseSkillView;
  // The skill view is open (the showroom then frames the skill).
  bool IsShowSkillView = false;

  std::string CharacterGenre;
  engine::Ref<::SkillInfoUIControl> SkillInfoUIControl;
  std::vector<RoleData> _SortRoleDatat;

  ::RoleData* NowRoleData() const;
  ::SkillManager* SkillManager() const;
  ::AccountData* AccountData() const;

  // Closes the skill view; redraws when forced or for another hero.
  void Show(std::string_view inCharacterGenre, bool ForceRefresh);
  void Refresh();
  void OnChangeRole(const std::string& inCharacterGenre);
  // The arrows: the next (true) or previous owned hero, wrapping round.
  void OnChangeRoleByArrow(bool IsRight);
  void OnChangeCallBack(const RoleData* inRole);
  void OnClickSkill(const SkillData& inSkillData);
  void OnShowInfo(const SkillData& inSkillData);
  // A row's detail and view controls.
  void OnShowInfoRow(SkillSetupInfoUI* inRow);
  void OnSkillViewRow(SkillSetupInfoUI* inRow);
  void OnHideInfo();
  void OnSkillView(const SkillData& inSkillData);
  void OnCloseSkillView();
  void OnClickSkillViewInfo();
  void OnLevelUp(const SkillData& inSkillData);
  void ShowRoleModel();
  void ProcessRoleSelect();

  // Template handlers.
  void OnLeftArrow() { OnChangeRoleByArrow(false); }
  void OnRightArrow() { OnChangeRoleByArrow(true); }
  void OnShowInfoButton(int inRow);
  void OnSkillViewButton(int inRow);

  // The skill view's damage rate text.
  static std::string SkillViewDamageText(const SkillData& inSkillData);
  // From one cast of the demonstration to the next: the pause and the
  // skill's casting time.
  static float SkillViewRepeatSeconds(float inCastTime);

  engine::Task CoPlaySkill(SkillData inSkillData);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void CreateSkillInfo();
};
BOOST_DESCRIBE_STRUCT(SkillEquipSetUIControl, (UIPanel<SkillEquipSetUIControl>),
                      (TopRoleIcon, ElemIcon, TitleText, SkillSetupInfoUIs, SkillInfoUIPrefab, SkillInfoParent,
                       LeftArrow, RightArrow, SkillViewSkillName, SkillViewSkillAttrIcon, SkillViewDmgValue,
                       SkillViewShowList, SkillViewHideList))
