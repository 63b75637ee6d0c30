#pragma once

#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <string_view>

// The PVP matchmaking wait. Leaving the room comes with the PVP modes; the
// lobby's back key only needs to see it and close it.
class PVPWaitPanel : public UIPanel<PVPWaitPanel> {
 public:
  static constexpr std::string_view kTypeName = "PVPWaitPanel";
  static constexpr std::string_view Name = "UI/PVP/PVPWaitPanel";
};
BOOST_DESCRIBE_STRUCT(PVPWaitPanel, (UIPanel<PVPWaitPanel>), ())
