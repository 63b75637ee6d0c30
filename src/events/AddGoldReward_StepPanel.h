#pragma once

#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <string_view>

// The stepped top-up reward window, one reward of several per step. Its rows come with the event's
// screens; until then SetData, which fills it from the event manager's held
// table, only counts.
class AddGoldReward_StepPanel : public UIPanel<AddGoldReward_StepPanel> {
 public:
  static constexpr std::string_view kTypeName = "AddGoldReward_StepPanel";
  static constexpr std::string_view Name = "UI/BusinessActivity/AddGoldFourToOne/AddGoldFourToOne";

  void SetData() { ++SetDataCount; }
  int SetDataCount = 0;
};
BOOST_DESCRIBE_STRUCT(AddGoldReward_StepPanel, (UIPanel<AddGoldReward_StepPanel>), ())
