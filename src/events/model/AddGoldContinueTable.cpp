/*
 * Answers queries about the consecutive-day top-up rows and a player's record of them. Each query
 * scans the rows or the record afresh and returns its own copies, so a result doesn't follow later
 * changes to Settings. A key from TierKeys is what RowsOfTier expects, while GetMapByTargetGold
 * groups by the number itself.
 */
#include "events/model/AddGoldContinueTable.h"

#include "events/model/RewardItemLists.h"

#include <algorithm>

std::vector<ItemData> AddGoldContinueData::RewardItemDataList() const { return reward_items::ItemDataList(Rewards); }

InsertionOrderedMap<int32_t> AddGoldContinueData::RewardMap() const { return reward_items::CountMap(Rewards); }

std::map<int32_t, std::vector<AddGoldContinueData>> AddGoldContinueTable::GetMapByTargetGold() const {
  std::map<int32_t, std::vector<AddGoldContinueData>> map;
  for (const AddGoldContinueData& row : Settings) map[row.TargetGold].push_back(row);
  // The stable sort leaves rows of one tier with the same Day in table order.
  for (auto& [gold, rows] : map)
    std::stable_sort(rows.begin(), rows.end(),
                     [](const AddGoldContinueData& a, const AddGoldContinueData& b) { return a.Day < b.Day; });
  return map;
}

std::vector<std::string> AddGoldContinueTable::TierKeys() const {
  std::vector<std::string> keys;
  for (const AddGoldContinueData& row : Settings) {
    std::string key = row.TierKey();
    // The linear search keeps first-occurrence order: targets 300, 100, 300 give "300", "100".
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
  // Keys carry no padding: day 7 is looked up as "7".
  auto it = DayOfGolds.find(std::to_string(inDayOfYear));
  return it == DayOfGolds.end() ? 0 : it->second;
}
