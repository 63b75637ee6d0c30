#pragma once

#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <string_view>

// The custom gift store's purchase window. Buying comes with the custom store;
// the lobby's tool bar only closes it.
class CustomStoreBuyUIControl : public UIPanel<CustomStoreBuyUIControl> {
 public:
  static constexpr std::string_view kTypeName = "CustomStoreBuyUIControl";
  static constexpr std::string_view Name = "UI/Store/CustomStoreBuyUIControl";
  static constexpr bool IsPopup = true;
};
BOOST_DESCRIBE_STRUCT(CustomStoreBuyUIControl, (UIPanel<CustomStoreBuyUIControl>), ())
