#pragma once

#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>

// The Korea edition's customer-service panel. Its pages come with that
// publisher's SDK; the settings screen opens it.
class HaldenCustomServicePanel : public UIPanel<HaldenCustomServicePanel> {
 public:
  static constexpr std::string_view kTypeName = "HaldenCustomServicePanel";
  static constexpr std::string_view Name = "UI/Settings/HaldenCustomServicePanel";
  static constexpr bool IsPopup = true;
};
BOOST_DESCRIBE_STRUCT(HaldenCustomServicePanel, (UIPanel<HaldenCustomServicePanel>), ())
