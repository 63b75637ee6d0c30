#pragma once

#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>

// The Korea edition's terms. The terms flow comes with that publisher's
// SDK; the settings screen reads the date they were accepted.
class HaldenContractPanel : public UIPanel<HaldenContractPanel> {
 public:
  static constexpr std::string_view kTypeName = "HaldenContractPanel";
  static constexpr std::string_view Name = "UI/Login/HaldenContractPanel";
  static constexpr bool IsPopup = true;
  // The date the terms were accepted, as the notifications message shows
  // it; empty until the terms flow keeps one.
  static inline std::string SaveDateString;
};
BOOST_DESCRIBE_STRUCT(HaldenContractPanel, (UIPanel<HaldenContractPanel>), ())
