#pragma once

#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>

// The gift-code window. Redeeming comes with the sign-in rewards; the
// settings screen opens it.
class SerialNumberUIControl : public UIPanel<SerialNumberUIControl> {
 public:
  static constexpr std::string_view kTypeName = "SerialNumberUIControl";
  static constexpr std::string_view Name = "UI/Settings/SerialNumberUIControl";
  static constexpr bool IsPopup = true;
};
BOOST_DESCRIBE_STRUCT(SerialNumberUIControl, (UIPanel<SerialNumberUIControl>), ())
