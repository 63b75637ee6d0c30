#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Text.h"
#include "foundation/ui/IconStarControl.h"
#include "hero/model/RoleData.h"
#include "hero/screens/training/AttrItem.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>
#include <vector>


// The training panel's home view: the hero's level and experience, stars,
// fragments, fight value, eight attributes, the passive texts of its
// classes and its exclusive gear; and which of the level-up, class-up and
// fragment-break buttons show. Draws nothing for a hero the account does
// not own. Main thread only.
class RoleTrainingUI_Ability : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "RoleTrainingUI_Ability";

  engine::Ref<engine::Image> ElementIcon;
  engine::Ref<engine::Text> NameText;
  engine::Ref<engine::Text> LevelText;
  engine::Ref<engine::Text> ExpText;
  engine::Ref<engine::Text> FragmentCountText;
  engine::Ref<engine::Text> AttackValueText;
  engine::Ref<engine::Text> AliveValueText;
  engine::Ref<engine::Image> ExpBar;
  engine::Ref<engine::Image> FragmentBar;
  engine::Ref<::IconStarControl> IconStarControl;
  engine::Ref<engine::GameObject> SummonButton;
  engine::Ref<engine::GameObject> BreakButton;
  engine::Ref<engine::GameObject> MultipleBreakButton;
  engine::Ref<engine::GameObject> MaxLevelMask;
  engine::Ref<engine::GameObject> AddExpRemind;
  std::vector<engine::Ref<::AttrItem>> AttackList;
  std::vector<engine::Ref<::AttrItem>> DefenceList;
  // One row per class number, from class 0.
  std::vector<engine::Ref<::AttrItem>> PassiveInfoList;
  engine::Ref<engine::RecyclingScrollList> ExclusiveList;

  std::string _RoleID;
  std::vector<std::string> _ExclusiveEquips;

  RoleTrainingUI_Ability() = default;
  RoleTrainingUI_Ability(const RoleTrainingUI_Ability& other);

  ::RoleData* RoleData() const;
  void SetData(const std::string& inRoleID);
  // The exclusive list's cell drawer.
  void DisplayItem(engine::Transform* inCell, int inIndex);

 private:
  bool _DrawerSet = false;
};
BOOST_DESCRIBE_STRUCT(RoleTrainingUI_Ability, (engine::Behaviour),
                      (ElementIcon, NameText, LevelText, ExpText, FragmentCountText, AttackValueText, AliveValueText,
                       ExpBar, FragmentBar, IconStarControl, SummonButton, BreakButton, MultipleBreakButton,
                       MaxLevelMask, AddExpRemind, AttackList, DefenceList, PassiveInfoList, ExclusiveList))
