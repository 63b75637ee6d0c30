#pragma once

#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <string_view>

// The custom gift store. Its offers come with the stores; the skins screen
// sends the player here for a skin it sells.
class CustomStoreUIControl : public UIPanel<CustomStoreUIControl> {
 public:
  static constexpr std::string_view kTypeName = "CustomStoreUIControl";
  static constexpr std::string_view Name = "UI/Store/New/CustomStoreUIControl";
};
BOOST_DESCRIBE_STRUCT(CustomStoreUIControl, (UIPanel<CustomStoreUIControl>), ())
