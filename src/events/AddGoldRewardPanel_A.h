#pragma once

#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <string_view>

// The first accumulated top-up reward window. Its rows come with the event's
// screens; until then SetData, which fills it from the event manager's held
// table, only counts.
class AddGoldRewardPanel_A : public UIPanel<AddGoldRewardPanel_A> {
 public:
  static constexpr std::string_view kTypeName = "AddGoldRewardPanel_A";
  static constexpr std::string_view Name = "UI/BusinessActivity/AddGoldReward/AddGoldRewardPanel_A";

  void SetData() { ++SetDataCount; }
  int SetDataCount = 0;
};
BOOST_DESCRIBE_STRUCT(AddGoldRewardPanel_A, (UIPanel<AddGoldRewardPanel_A>), ())
