#pragma once

#include "foundation/ui/UIPanel.h"
#include "hero/model/RoleData.h"

#include <boost/describe.hpp>

#include <functional>
#include <string>
#include <string_view>

// The hero hub's preview page of a hero the player may not own. Its views
// come with the hero information panels; the hub hands it the hero.
class RolePreviewPanel : public UIPanel<RolePreviewPanel> {
 public:
  static constexpr std::string_view kTypeName = "RolePreviewPanel";
  static constexpr std::string_view Name = "UI/Role/RolePreViewPanel";

  std::function<void(const RoleData&)> onChangeRole;
  void SetData(std::string_view inRoleID) { RoleID = inRoleID; }
  std::string RoleID;
};
BOOST_DESCRIBE_STRUCT(RolePreviewPanel, (UIPanel<RolePreviewPanel>), ())
