#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "foundation/ui/UIPanel.h"
#include "hero/model/RoleData.h"

#include <boost/describe.hpp>

#include <optional>
#include <string>
#include <string_view>

// The full attribute sheet of a hero: 25 attribute names in one text and
// their values, line for line, in the other, from the hero's battle-ready
// numbers in the signed-in account. A panel of the tool bar's history that
// its host fills by setting the hero. Main thread only.
class RoleInfoPanel : public UIPanel<RoleInfoPanel> {
 public:
  static constexpr std::string_view kTypeName = "RoleInfoPanel";
  static constexpr std::string_view Name = "UI/Role/RoleInfoPanel";

  engine::Ref<engine::Text> Attribute;
  engine::Ref<engine::Text> Value;

  // Stores the hero, draws the sheet and gives the panel's texts the shared
  // font where they have none.
  void SetRoleData(const ::RoleData& inRoleData);
  const std::optional<::RoleData>& RoleData() const { return _RoleData; }

  void DisplayAttribute();
  // The names and values texts of a battle-ready attribute vector.
  static std::pair<std::string, std::string> SheetText(const AttributeData& inAttr);
  // Back along the tool bar's history.
  void OnClose();

 private:
  std::optional<::RoleData> _RoleData;
};
BOOST_DESCRIBE_STRUCT(RoleInfoPanel, (UIPanel<RoleInfoPanel>), (Attribute, Value))
