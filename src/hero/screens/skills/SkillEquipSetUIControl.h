#pragma once

#include "foundation/ui/UIPanel.h"
#include "hero/model/RoleData.h"

#include <boost/describe.hpp>

#include <functional>
#include <string_view>

// The hero hub's skill page. Its pages and the skill detail view come with
// the skill screens; the hub binds its callbacks and asks it to show a hero.
class SkillEquipSetUIControl : public UIPanel<SkillEquipSetUIControl> {
 public:
  static constexpr std::string_view kTypeName = "SkillEquipSetUIControl";
  static constexpr std::string_view Name = "UI/Skill/SkillEquipSetUIControl_N";

  // The page switched to another hero.
  std::function<void(const RoleData&)> onChangeRole;
  // The skill detail view opened or closed.
  std::function<void()> onSkillView;
  std::function<void()> onCloseSkillView;
  // The skill detail view is open (the showroom then frames the skill).
  bool IsShowSkillView = false;

  // Shows the hero's skills; ForceRefresh redraws even the same hero.
  void Show(std::string_view inCharacterID, bool ForceRefresh) {
    ShownCharacterID = inCharacterID;
    (void)ForceRefresh;
  }
  std::string ShownCharacterID;
};
BOOST_DESCRIBE_STRUCT(SkillEquipSetUIControl, (UIPanel<SkillEquipSetUIControl>), ())
