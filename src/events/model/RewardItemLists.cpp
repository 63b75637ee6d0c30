/*
 * Converts reward entries into displayable items and into summed counts per id.
 */
#include "events/model/RewardItemLists.h"

#include "items/model/ItemStaticData.h"

namespace reward_items {

std::vector<ItemData> ItemDataList(const std::vector<RewardItemSimple>& inRewards) {
  std::vector<ItemData> items;
  for (const RewardItemSimple& reward : inRewards) {
    const ::ItemStaticData* row = ItemStaticData::GetStaticData(reward.ID);
    // CountMap makes no such check, so its ids can outnumber the items shown here.
    if (!row) continue;
    ItemData& item = items.emplace_back(row);
    item.Count = reward.Count;
  }
  return items;
}

InsertionOrderedMap<int32_t> CountMap(const std::vector<RewardItemSimple>& inRewards) {
  InsertionOrderedMap<int32_t> map;
  for (const RewardItemSimple& reward : inRewards) {
    // Entries A 2, B 1, A 3 give A 5, B 1, with A keeping its first place.
    if (int32_t* count = map.Find(reward.ID))
      *count += reward.Count;
    else
      map.Set(reward.ID, reward.Count);
  }
  return map;
}

}  // namespace reward_items
