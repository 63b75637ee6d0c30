#pragma once

#include "foundation/core/InsertionOrderedMap.h"
#include "items/model/ItemData.h"
#include "items/model/RewardItem.h"

#include <cstdint>
#include <vector>

// What the top-up events' reward lists become on screen and in the claim:
// the items that still have a row, and the counts per item id.
namespace reward_items {

// One item per entry whose id has a row, in the list's order, with the
// entry's count; entries without a row are left out.
std::vector<ItemData> ItemDataList(const std::vector<RewardItemSimple>& inRewards);
// Counts per item id in first-seen order; an id listed twice adds up.
InsertionOrderedMap<int32_t> CountMap(const std::vector<RewardItemSimple>& inRewards);

}  // namespace reward_items
