#include "events/model/AddGoldContinueTable.h"

#include "items/model/ItemStaticData.h"

#include <algorithm>

std::vector<ItemData> AddGoldContinueData::RewardItemDataList() const {
  std::vector<ItemData> items;
  for (const RewardItemSimple& reward : Rewards) {
    const ::ItemStaticData* row = ItemStaticData::GetStaticData(reward.ID);
    if (!row) continue;
    ItemData& item = items.emplace_back(row);
    item.Count = reward.Count;
  }
  return items;
}

InsertionOrderedMap<int32_t> AddGoldContinueData::RewardMap() const {
  InsertionOrderedMap<int32_t> map;
  for (const RewardItemSimple& reward : Rewards) {
    if (int32_t* count = map.Find(reward.ID))
      *count += reward.Count;
    else
      map.Set(reward.ID, reward.Count);
  }
  return map;
}

std::map<int32_t, std::vector<AddGoldContinueData>> AddGoldContinueTable::GetMapByTargetGold() const {
  std::map<int32_t, std::vector<AddGoldContinueData>> map;
  for (const AddGoldContinueData& row : Settings) map[row.TargetGold].push_back(row);
  for (auto& [gold, rows] : map)
    std::stable_sort(rows.begin(), rows.end(),
                     [](const AddGoldContinueData& a, const AddGoldContinueData& b) { return a.Day < b.Day; });
  return map;
}

std::vector<std::string> AddGoldContinueTable::TierKeys() const {
  std::vector<std::string> keys;
  for (const AddGoldContinueData& row : Settings) {
    std::string key = row.TierKey();
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(std::move(key));
  }
  return keys;
}

std::vector<AddGoldContinueData> AddGoldContinueTable::RowsOfTier(std::string_view inTierKey) const {
  std::vector<AddGoldContinueData> rows;
  for (const AddGoldContinueData& row : Settings)
    if (row.TierKey() == inTierKey) rows.push_back(row);
  return rows;
}

bool AddGoldContinueRecord::IsRewarded(std::string_view inID) const {
  return std::find(RewardedIDs.begin(), RewardedIDs.end(), inID) != RewardedIDs.end();
}

int32_t AddGoldContinueRecord::GoldOfDay(int inDayOfYear) const {
  auto it = DayOfGolds.find(std::to_string(inDayOfYear));
  return it == DayOfGolds.end() ? 0 : it->second;
}
