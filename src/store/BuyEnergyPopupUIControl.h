#pragma once

#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <string_view>

// The pop-up that sells energy for diamonds. Buying comes with the stores;
// the tool bar's energy button opens it.
class BuyEnergyPopupUIControl : public UIPanel<BuyEnergyPopupUIControl> {
 public:
  static constexpr std::string_view kTypeName = "BuyEnergyPopupUIControl";
  static constexpr std::string_view Name = "UI/Store/BuyEnergyPopupUIControl";
  static constexpr bool IsPopup = true;
};
BOOST_DESCRIBE_STRUCT(BuyEnergyPopupUIControl, (UIPanel<BuyEnergyPopupUIControl>), ())
