#pragma once

#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <string_view>

// The growth plan window. Its rows come with the event's
// screens; until then SetData, which fills it from the event manager's held
// table, only counts.
class GrowthPlanUIPanel : public UIPanel<GrowthPlanUIPanel> {
 public:
  static constexpr std::string_view kTypeName = "GrowthPlanUIPanel";
  static constexpr std::string_view Name = "UI/BusinessActivity/GrowthPlan/GrowthPlan";

  void SetData() { ++SetDataCount; }
  int SetDataCount = 0;
};
BOOST_DESCRIBE_STRUCT(GrowthPlanUIPanel, (UIPanel<GrowthPlanUIPanel>), ())
