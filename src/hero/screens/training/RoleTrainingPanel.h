#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "foundation/ui/UIPanel.h"
#include "hero/model/RoleData.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class RoleTrainingUI_Ability;
class RoleTrainingUI_ClassUp;
class RoleTrainingUI_Fate;
class RoleTrainingUI_LevelUp;

// The hero hub's training tab: one of four views at a time (abilities,
// fates, level-up, class-up) for the hub's hero, the arrows to the
// previous and next owned hero, the fragment sources and the fragment
// break. It always opens on the ability view.
//
// Loaded once per lobby scene by the hub and kept under it. Main thread
// only.
class RoleTrainingPanel : public UIPanel<RoleTrainingPanel> {
 public:
  static constexpr std::string_view kTypeName = "RoleTrainingPanel";
  static constexpr std::string_view Name = "UI/Role/RoleTrainingPanel";

  enum class NowMode : int32_t { Ability = 0, Fate = 1, LevelUp = 2, ClassUp = 3 };

  engine::Ref<::RoleTrainingUI_Ability> RoleTrainingUI_Ability;
  engine::Ref<::RoleTrainingUI_Fate> RoleTrainingUI_Fate;
  engine::Ref<::RoleTrainingUI_LevelUp> RoleTrainingUI_LevelUp;
  engine::Ref<::RoleTrainingUI_ClassUp> RoleTrainingUI_ClassUp;
  engine::Ref<engine::GameObject> Select_Ability;
  engine::Ref<engine::GameObject> Select_Fate;

  NowMode _NowMode = NowMode::Ability;
  std::string _RoleID;
  std::vector<::RoleData> _SortRoleDatat;
  // Told the hero after every SetData.
  std::function<void(const ::RoleData&)> onChangeRole;

  RoleTrainingPanel() = default;
  RoleTrainingPanel(const RoleTrainingPanel& other);

  // The account's hero being trained, or null.
  ::RoleData* RoleData() const;

  void SetData(const std::string& inRoleID);
  // Shows the view of the mode alone and draws it.
  void RefreshUI();
  // The previous or next owned hero, wrapping at both ends.
  void ChangeRole(bool isRight);
  void OnChangeRole(const std::string& inRoleID);

  void OnLevelUp();
  void OnClassUp();
  void OnToogle_Ability(bool isOn);
  void OnToogle_Fate(bool isOn);
  void OnToogle_Raid(bool) {}
  void OnGetFragment();
  void OnBreak() { BreakFragment(false); }
  void OnBreakMultipleTimes() { BreakFragment(true); }
  void OnLeft() { ChangeRole(false); }
  void OnRight() { ChangeRole(true); }

  // Turns surplus fragments of the hero's class into their break item,
  // after the player confirms.
  void BreakFragment(bool isMultiple);

 protected:
  void OnEnable() override;
};
BOOST_DESCRIBE_STRUCT(RoleTrainingPanel, (UIPanel<RoleTrainingPanel>),
                      (RoleTrainingUI_Ability, RoleTrainingUI_Fate, RoleTrainingUI_LevelUp, RoleTrainingUI_ClassUp,
                       Select_Ability, Select_Fate))
