#pragma once

#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <string_view>

// The free-choice card window: the held cards and what they can become. The
// card grid and the exchange come with the free-choice cards; until then
// SetData, which fills it from the held cards, only counts.
class FreeChooseCardUIControl : public UIPanel<FreeChooseCardUIControl> {
 public:
  static constexpr std::string_view kTypeName = "FreeChooseCardUIControl";
  static constexpr std::string_view Name = "UI/Store/FreeChooseCardUIControl";
  // The item ids of the purple and the gold card.
  static constexpr std::string_view Card_Color_3 = "120";
  static constexpr std::string_view Card_Color_4 = "125";

  void SetData() { ++SetDataCount; }
  int SetDataCount = 0;
};
BOOST_DESCRIBE_STRUCT(FreeChooseCardUIControl, (UIPanel<FreeChooseCardUIControl>), ())
