#pragma once

#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <string_view>

// The first top-up reward window. Its rows come with the event's
// screens; until then SetData, which fills it from the event manager's held
// table, only counts.
class FirstAddGoldPanel : public UIPanel<FirstAddGoldPanel> {
 public:
  static constexpr std::string_view kTypeName = "FirstAddGoldPanel";
  static constexpr std::string_view Name = "UI/BusinessActivity/FirstAddGold/FirstAddGoldPanel";

  void SetData() { ++SetDataCount; }
  int SetDataCount = 0;
};
BOOST_DESCRIBE_STRUCT(FirstAddGoldPanel, (UIPanel<FirstAddGoldPanel>), ())
