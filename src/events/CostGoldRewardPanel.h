#pragma once

#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <string_view>

// The diamond-spend reward window. Its rows come with the event's
// screens; until then SetData, which fills it from the event manager's held
// table, only counts.
class CostGoldRewardPanel : public UIPanel<CostGoldRewardPanel> {
 public:
  static constexpr std::string_view kTypeName = "CostGoldRewardPanel";
  static constexpr std::string_view Name = "UI/BusinessActivity/CostGoldReward/CostGoldRewardPanel";

  void SetData() { ++SetDataCount; }
  int SetDataCount = 0;
};
BOOST_DESCRIBE_STRUCT(CostGoldRewardPanel, (UIPanel<CostGoldRewardPanel>), ())
