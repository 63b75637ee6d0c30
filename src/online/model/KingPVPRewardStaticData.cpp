/*
 * Loads the King reward rows and score bands from table text and answers which row holds a given
 * rank, level or fight value. A load clears the lists, parses the text, deals the reward rows out
 * by kind, then sorts and derives lower bounds from neighbouring rows. The look-ups scan the
 * sorted lists from the front and rely on that order where bands touch. They return pointers into
 * the static vectors, which a later load or clear makes invalid.
 */
#include "online/model/KingPVPRewardStaticData.h"

#include "engine/core/Log.h"
#include "foundation/core/DataTable.h"
#include "foundation/core/TextSource.h"
#include "items/model/DropMainStaticData.h"
#include "items/model/ItemStaticData.h"

#include <algorithm>
#include <exception>
#include <optional>

namespace {

using Row = KingPVPRewardStaticData;
using Rows = std::vector<KingPVPRewardStaticData>;

// Clearing and banding both go through this set, so a list for a new kind has to be added here as
// well as in ListOf.
std::vector<Rows*> AllLists() {
  return {&Row::s_SingleStaticDataList,    &Row::s_WeekStaticDataList,    &Row::s_AIPVPStaticDataList,
          &Row::s_PVP1V1StaticDataList,    &Row::s_AbyssStaticDataList,   &Row::s_Single1V1StaticDataList,
          &Row::s_SingleWorldBossStaticDataList};
}

Rows& ListOf(std::string_view inType) {
  if (inType == Row::Single) return Row::s_SingleStaticDataList;
  if (inType == Row::AIPVP) return Row::s_AIPVPStaticDataList;
  if (inType == Row::PVP1V1) return Row::s_PVP1V1StaticDataList;
  if (inType == Row::Abyss) return Row::s_AbyssStaticDataList;
  if (inType == Row::Single1V1) return Row::s_Single1V1StaticDataList;
  if (inType == Row::SingleWorldBoss) return Row::s_SingleWorldBossStaticDataList;
  return Row::s_WeekStaticDataList;
}

template <class Match>
const Row* First(const Rows& inRows, Match inMatch) {
  auto it = std::find_if(inRows.begin(), inRows.end(), inMatch);
  return it == inRows.end() ? nullptr : &*it;
}

}  // namespace

void KingPVPRewardStaticData::ClearStaticData() {
  for (Rows* list : AllLists()) list->clear();
}

void KingPVPRewardStaticData::SortAndBand(Rows& ioRows) {
  std::stable_sort(ioRows.begin(), ioRows.end(), [](const Row& a, const Row& b) {
    if (a.Rank != b.Rank) return a.Rank < b.Rank;
    return a.FightValue < b.FightValue;
  });
  // Rows of one Rank are adjacent after the sort, so the walk back raises MinFightValue until it
  // meets a smaller Rank, which sets MinRank. Rows (Rank, FightValue) of (1, 5000), (1, 10000) and
  // (3, 5000) get fight bands 0 to 5000, 5000 to 10000 and 0 to 5000, and the third covers ranks 2
  // to 3. Rows of the lowest Rank never meet a smaller one and keep the MinRank they were loaded
  // with.
  for (std::size_t i = 0; i < ioRows.size(); ++i) {
    Row& row = ioRows[i];
    for (std::size_t j = i; j-- > 0;) {
      const Row& earlier = ioRows[j];
      if (earlier.Rank != row.Rank) {
        row.MinRank = earlier.Rank + 1;
        break;
      }
      row.MinFightValue = std::max(row.MinFightValue, earlier.FightValue);
    }
  }
}

bool KingPVPRewardStaticData::InitStaticData(std::string_view inDataText, bool IsFouce) {
  if (!IsFouce && !s_SingleStaticDataList.empty()) return true;
  ClearStaticData();
  try {
    std::optional<DataTable> table = DataTable::Parse(inDataText);
    if (!table) {
      engine::Log::Error("[KingPVPRewardStaticData] InitStaticData failed: empty text, no header");
      return false;
    }
    for (Row& row : table->CreateDataObjectByTable<Row>()) ListOf(row.Type).push_back(std::move(row));
    for (Rows* list : AllLists()) SortAndBand(*list);
    // Has to follow the sort, which puts the highest band at the back; back() on an empty list is
    // undefined.
    for (Rows* list : {&s_WeekStaticDataList, &s_AIPVPStaticDataList, &s_PVP1V1StaticDataList})
      if (!list->empty()) list->back().IsLast = true;
    return true;
  } catch (const std::exception& e) {
    engine::Log::Errorf("[KingPVPRewardStaticData] InitStaticData failed: exception: {}", e.what());
  }
  // An exception may come when some lists are already filled; clearing again leaves no half-loaded
  // table.
  ClearStaticData();
  return false;
}

const Row* KingPVPRewardStaticData::GetSingleStaticData(int32_t inRank, int32_t inFightValue) {
  return First(s_SingleStaticDataList,
               [&](const Row& r) { return r.IsInRank(inRank) && r.IsInFightValue(inFightValue); });
}

// Rank is not compared, yet the fight bands restart at each new Rank, so where rows of different
// Rank overlap the lower Rank wins.
const Row* KingPVPRewardStaticData::GetSingle1V1StaticData(int32_t inFightValue) {
  return First(s_Single1V1StaticDataList, [&](const Row& r) { return r.IsInFightValue(inFightValue); });
}

const Row* KingPVPRewardStaticData::GetSingleWorldBossStaticData(int32_t inFightValue) {
  return First(s_SingleWorldBossStaticDataList, [&](const Row& r) { return r.IsInFightValue(inFightValue); });
}

// With Ranks 1, 2, 3 and 10, rank 5 lies in the band 4 to 10 and rank 11 in none.
const Row* KingPVPRewardStaticData::GetWeekStaticData(int32_t inRank) {
  return First(s_WeekStaticDataList, [&](const Row& r) { return r.IsInRank(inRank); });
}

const Row* KingPVPRewardStaticData::GetAIPVPStaticData(int32_t inRank) {
  return First(s_AIPVPStaticDataList, [&](const Row& r) { return r.IsInRank(inRank); });
}

const Row* KingPVPRewardStaticData::GetPVP1V1StaticData(int32_t inScoreLevel) {
  return First(s_PVP1V1StaticDataList, [&](const Row& r) { return r.IsInRank(inScoreLevel); });
}

const Row* KingPVPRewardStaticData::GetAbyssWeekReward(int32_t inLayerLevel) {
  return First(s_AbyssStaticDataList, [&](const Row& r) { return r.Rank == inLayerLevel; });
}

std::string KingPVPRewardStaticData::RankDisplayText() const { return TextSource::Get(RankDisplay); }

InsertionOrderedMap<int32_t> KingPVPRewardStaticData::GetRewardItems(std::string_view inVersionInfo) const {
  return DropMainStaticData::GetMergeData(DropMainStaticData::RandDropData(DropID, inVersionInfo, nullptr));
}

// Makes a roll of its own, so the item need not match what a separate GetRewardItems call gives.
const ItemStaticData* KingPVPRewardStaticData::GetBoxItem(std::string_view inVersionInfo) const {
  const InsertionOrderedMap<int32_t> items = GetRewardItems(inVersionInfo);
  if (items.empty()) return nullptr;
  return ItemStaticData::GetStaticData(items.begin()->first);
}

bool KingScoreStaticData::InitStaticData(std::string_view inDataText, bool IsFouce) {
  if (!IsFouce && !s_StaticDataList.empty()) return true;
  ClearStaticData();
  try {
    std::optional<DataTable> table = DataTable::Parse(inDataText);
    if (!table) {
      engine::Log::Error("[KingScoreStaticData] InitStaticData failed: empty text, no header");
      return false;
    }
    s_StaticDataList = table->CreateDataObjectByTable<KingScoreStaticData>();
    std::stable_sort(s_StaticDataList.begin(), s_StaticDataList.end(),
                     [](const KingScoreStaticData& a, const KingScoreStaticData& b) { return a.CupPoint < b.CupPoint; });
    // Has to follow the sort. CupPoints 600, 1200 and 2400 give bands starting at 0, 600 and 1200;
    // the first row has none before it and keeps its loaded MinScore.
    for (std::size_t i = 1; i < s_StaticDataList.size(); ++i)
      s_StaticDataList[i].MinScore = s_StaticDataList[i - 1].CupPoint;
    return true;
  } catch (const std::exception& e) {
    engine::Log::Errorf("[KingScoreStaticData] InitStaticData failed: exception: {}", e.what());
  }
  ClearStaticData();
  return false;
}
