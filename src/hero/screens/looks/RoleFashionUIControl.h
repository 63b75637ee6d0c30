#pragma once

#include "foundation/ui/UIPanel.h"
#include "hero/model/RoleData.h"

#include <boost/describe.hpp>

#include <functional>
#include <string>
#include <string_view>

// The hero hub's skins page. Its list and the skin requests come with the
// skin screens; the hub binds its hero switch and hands it the hero.
class RoleFashionUIControl : public UIPanel<RoleFashionUIControl> {
 public:
  static constexpr std::string_view kTypeName = "RoleFashionUIControl";
  static constexpr std::string_view Name = "UI/Role/RoleSkinUIControl";

  std::function<void(const RoleData&)> onChangeRole;
  void SetData(std::string_view inRoleID) { RoleID = inRoleID; }
  std::string RoleID;
};
BOOST_DESCRIBE_STRUCT(RoleFashionUIControl, (UIPanel<RoleFashionUIControl>), ())
