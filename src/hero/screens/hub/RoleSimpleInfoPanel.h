#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Text.h"
#include "foundation/ui/IconStarControl.h"

#include <boost/describe.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class SimpleSkillIconControl;
class RoleData;

// The compact hero panel the hero list and the summon store embed: one
// hero's element, name, title, stars and starting skills, with the lobby
// showroom switched to that hero. Works for heroes the account does not own.
// Main thread only.
class RoleSimpleInfoPanel : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "RoleSimpleInfoPanel";

  engine::Ref<engine::Image> ElementIcon_Simple;
  engine::Ref<engine::Text> Name_Simple;
  engine::Ref<engine::Text> Title_Simple;
  engine::Ref<::IconStarControl> IconStarControl_Simple;
  engine::Ref<engine::RecyclingScrollList> SkillList;

  std::string _RoleID;
  std::vector<std::string> _DefaultSkillList;
  std::function<void(SimpleSkillIconControl*)> OnClickSkillCallback;

  // The account's hero of _RoleID, or null.
  ::RoleData* _RoleData() const;

  // An empty id keeps the hero shown (the account's first hero when there is
  // none yet). isUseRoleData shows an owned hero's own stars rather than its
  // kind's first ones.
  void SetData(const std::string& inRoleID, std::function<void(SimpleSkillIconControl*)> inClickSkillCallback,
               bool isUseRoleData);
  void DisplaySkillItem(engine::Transform* inCell, int inIndex);

 protected:
  void Start() override;

 private:
  void GiveSkillListItsAction();
};
BOOST_DESCRIBE_STRUCT(RoleSimpleInfoPanel, (engine::Behaviour),
                      (ElementIcon_Simple, Name_Simple, Title_Simple, IconStarControl_Simple, SkillList))
