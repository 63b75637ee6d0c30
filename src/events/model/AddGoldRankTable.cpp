/*
 * Decides which rewards a ranking place earns and turns a ranking into leaderboard rows.
 * RewardMapFor walks SettingList in whatever order it has, so SortBands has to run once the list
 * is filled and before the first lookup. FromRanking works out places from the amounts alone and
 * reads neither the bands nor SelfRank.
 */
#include "events/model/AddGoldRankTable.h"

#include "events/model/RewardItemLists.h"

#include <algorithm>

std::vector<ItemData> AddGoldRankInfo::RewardItemList() const { return reward_items::ItemDataList(Rewards); }

InsertionOrderedMap<int32_t> AddGoldRankInfo::RewardMap() const { return reward_items::CountMap(Rewards); }

std::string AddGoldRankInfo::PlaceText() const {
  if (Rank_Start == Rank_End) return std::to_string(Rank_Start);
  return std::to_string(Rank_Start) + "-" + std::to_string(Rank_End);
}

void AddGoldRankTable::SortBands() {
  std::stable_sort(SettingList.begin(), SettingList.end(),
                   [](const AddGoldRankInfo& a, const AddGoldRankInfo& b) { return a.Rank_Start < b.Rank_Start; });
}

std::optional<InsertionOrderedMap<int32_t>> AddGoldRankTable::RewardMapFor(const AddGoldRankRecord& inRecord,
                                                                          int32_t inRank) const {
  auto band = std::find_if(SettingList.begin(), SettingList.end(), [inRank](const AddGoldRankInfo& info) {
    return info.Rank_Start <= inRank && inRank <= info.Rank_End;
  });
  // Moves on to later bands only: with 1-3 at 1000 and 4-10 at 500, place 3 with 999 gets the
  // second band's rewards. A place in no band starts at the end and earns nothing.
  for (; band != SettingList.end(); ++band)
    if (static_cast<float>(band->TargetGold) <= inRecord.AccumulateGold) return band->RewardMap();
  return std::nullopt;
}

std::vector<ActivityRankInfo> ActivityRankInfo::FromRanking(const AddGoldRankingData* inRanking) {
  std::vector<ActivityRankInfo> infos;
  if (!inRanking) return infos;
  const std::vector<AddGoldRankRecord>& records = inRanking->RecordRanks;
  for (const AddGoldRankRecord& record : records) {
    ActivityRankInfo& info = infos.emplace_back();
    info.Value = record.AccumulateGold;
    info.Name = record.Name;
    info.GName = record.GName;
    info.HeadPic = record.HeadPic;
    info.HeadFrame = record.HeadFrame;
    // Counting needs no sorted input, but it compares every pair of leaders.
    info.Rank = 1 + static_cast<int32_t>(std::count_if(records.begin(), records.end(), [&](const AddGoldRankRecord& other) {
                  return other.AccumulateGold > record.AccumulateGold;
                }));
  }
  return infos;
}
