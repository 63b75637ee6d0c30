#pragma once

#include "events/model/BaseBusinessActivityTable.h"
#include "items/model/RewardItem.h"

#include <boost/describe.hpp>

#include <vector>

// A server event table that is a list of reward entries, in the server's
// order.
struct RewardItems : BaseBusinessActivityTable {
  std::vector<RewardItem> AllRewardItems;
};
BOOST_DESCRIBE_STRUCT(RewardItems, (BaseBusinessActivityTable), (AllRewardItems))
