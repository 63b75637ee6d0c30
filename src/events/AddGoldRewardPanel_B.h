#pragma once

#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <string_view>

// The second accumulated top-up reward window. Its rows come with the event's
// screens; until then SetData, which fills it from the event manager's held
// table, only counts.
class AddGoldRewardPanel_B : public UIPanel<AddGoldRewardPanel_B> {
 public:
  static constexpr std::string_view kTypeName = "AddGoldRewardPanel_B";
  static constexpr std::string_view Name = "UI/BusinessActivity/AddGoldReward/AddGoldRewardPanel_B";

  void SetData() { ++SetDataCount; }
  int SetDataCount = 0;
};
BOOST_DESCRIBE_STRUCT(AddGoldRewardPanel_B, (UIPanel<AddGoldRewardPanel_B>), ())
