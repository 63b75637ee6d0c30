#pragma once

#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <string_view>

// The equipment screen. Its grid and modes come with the equipment screens;
// other screens ask it to rebuild its item grid after they changed items.
class EquipmentPanel : public UIPanel<EquipmentPanel> {
 public:
  static constexpr std::string_view kTypeName = "EquipmentPanel";
  static constexpr std::string_view Name = "UI/Equipment/EquipmentPanel";

  // How often the grid was rebuilt.
  int RefreshCount = 0;

  // Rebuilds the item grid for the current mode.
  void RefreshItems() { ++RefreshCount; }
};
BOOST_DESCRIBE_STRUCT(EquipmentPanel, (UIPanel<EquipmentPanel>), ())
