#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ui/IconStarControl.h"
#include "hero/model/RoleData.h"
#include "hero/screens/training/AttrItem.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>
#include <vector>


// The training panel's class-up view: the hero beside itself one class
// higher, the fragments and money the class-up costs, the passive texts of
// its classes (the one this class-up unlocks highlighted), and OK, which
// checks the cost and sends the class-up. A hero at its max class is not
// redrawn. Main thread only.
class RoleTrainingUI_ClassUp : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "RoleTrainingUI_ClassUp";
  static constexpr std::string_view AddClassFlag = "RoleManager.AddClass";

  engine::Ref<engine::Image> ElementIcon;
  engine::Ref<engine::Text> RoleName;
  engine::Ref<engine::Text> AttackValue_Now;
  engine::Ref<engine::Text> AttackValue_Next;
  engine::Ref<engine::Text> AliveValue_Now;
  engine::Ref<engine::Text> AliveValue_Next;
  engine::Ref<engine::Text> Percent_Now;
  engine::Ref<engine::Text> Percent_Mext;
  engine::Ref<engine::Text> FragmentCount;
  engine::Ref<engine::Text> CostMoneyText;
  engine::Ref<engine::Image> FragmentBar;
  engine::Ref<::IconStarControl> IconStarControl_Now;
  engine::Ref<::IconStarControl> IconStarControl_Next;
  // One row per class number, from class 0.
  std::vector<engine::Ref<::AttrItem>> PassiveInfoList;
  engine::Ref<engine::GameObject> FlashObject;

  std::string _RoleID;

  RoleTrainingUI_ClassUp() = default;
  RoleTrainingUI_ClassUp(const RoleTrainingUI_ClassUp& other);

  ::RoleData* RoleData() const;
  void SetData(const std::string& inRoleID);
  void OK();
  // Back to the training panel's ability view.
  void Cancel();
};
BOOST_DESCRIBE_STRUCT(RoleTrainingUI_ClassUp, (engine::Behaviour),
                      (ElementIcon, RoleName, AttackValue_Now, AttackValue_Next, AliveValue_Now, AliveValue_Next,
                       Percent_Now, Percent_Mext, FragmentCount, CostMoneyText, FragmentBar, IconStarControl_Now,
                       IconStarControl_Next, PassiveInfoList, FlashObject))
