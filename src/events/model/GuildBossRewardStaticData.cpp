/*
 * Turns the boss reward table into rank bands and answers which band, time limit and drops apply
 * to a stage. Loading must finish first, since it derives each band's first rank and fixes the
 * order that the lookups walk. A reward roll finds the band by stage and rank, then picks one of
 * its two drop ids by the on-time flag its caller passes in.
 */
#include "events/model/GuildBossRewardStaticData.h"

#include "engine/core/Log.h"
#include "foundation/core/DataTable.h"
#include "foundation/core/TimeHelper.h"
#include "items/model/DropMainStaticData.h"
#include "tables/LocalizationText.h"

#include <algorithm>
#include <chrono>
#include <exception>

bool GuildBossRewardStaticData::InitStaticData(std::string_view inDataText, bool IsFouce) {
  if (!IsFouce && !s_StaticDataList.empty()) return true;
  ClearStaticData();
  try {
    std::optional<DataTable> table = DataTable::Parse(inDataText);
    if (!table) {
      engine::Log::Error("[GuildBossRewardStaticData] InitStaticData failed: empty text, no header");
      return false;
    }
    std::vector<GuildBossRewardStaticData> rows = table->CreateDataObjectByTable<GuildBossRewardStaticData>();
    // Puts the bands of a stage next to each other in rising rank, so the row before a band is the
    // one it continues from.
    std::stable_sort(rows.begin(), rows.end(), [](const GuildBossRewardStaticData& a, const GuildBossRewardStaticData& b) {
      return a.Scene != b.Scene ? a.Scene < b.Scene : a.Rank < b.Rank;
    });
    // Ranks 1, 3 and 10 of one stage become the bands 1..1, 2..3 and 4..10. If a stage repeats a
    // rank, the later row starts one past its own end and can hold no rank.
    for (std::size_t i = 0; i < rows.size(); ++i)
      rows[i].MinRank = i > 0 && rows[i - 1].Scene == rows[i].Scene ? rows[i - 1].Rank + 1 : 1;
    // This order must come after the bands are computed, as it mixes the stages again.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const GuildBossRewardStaticData& a, const GuildBossRewardStaticData& b) { return a.Rank > b.Rank; });
    s_StaticDataList = std::move(rows);
    return true;
  } catch (const std::exception& e) {
    engine::Log::Errorf("[GuildBossRewardStaticData] InitStaticData failed: exception: {}", e.what());
  }
  ClearStaticData();
  return false;
}

int32_t GuildBossRewardStaticData::GetRewardOnTimeValue(std::string_view inSceneID) {
  // The first hit is the stage's row with the largest Rank; OnTime in its other rows has no effect
  // here.
  for (const GuildBossRewardStaticData& row : s_StaticDataList)
    if (row.Scene == inSceneID) return row.OnTime;
  return 0;
}

DateTime::Ticks GuildBossRewardStaticData::GetEndDiffTime(DateTime inStart, DateTime inEnd) {
  // A run from 12:00 to 14:05 counts as two hours.
  return (inEnd - std::chrono::minutes(BossEndTime)) - inStart;
}

DateTime::Ticks GuildBossRewardStaticData::GetNowDiffTime(DateTime inStart) { return TimeHelper::NowTime() - inStart; }

bool GuildBossRewardStaticData::IsSceneOnTime(std::string_view inSceneID, DateTime inStart, DateTime inEnd) {
  // Hours are kept as a fraction, so 2 hours and 1 minute exceed a limit of 2 instead of being cut
  // down to it. A stage without rows has a limit of 0.
  const double hours = std::chrono::duration<double, std::ratio<3600>>(GetEndDiffTime(inStart, inEnd)).count();
  return hours <= GetRewardOnTimeValue(inSceneID);
}

DateTime GuildBossRewardStaticData::GetReBornBossStartTime(DateTime inStart) {
  return inStart.Date() + std::chrono::hours(ReBornBossHour);
}

const GuildBossRewardStaticData* GuildBossRewardStaticData::GetKillBossRewardDrop(std::string_view inSceneID,
                                                                                  int32_t inRank) {
  // A rank past the stage's last band finds no row. The returned pointer leads into the static
  // list and holds only until the next reload.
  for (const GuildBossRewardStaticData& row : s_StaticDataList)
    if (row.Scene == inSceneID && row.MinRank <= inRank && inRank <= row.Rank) return &row;
  return nullptr;
}

std::optional<InsertionOrderedMap<int32_t>> GuildBossRewardStaticData::GetRewardDropItems(
    std::string_view inSceneID, int32_t inRank, bool inOnTime, std::string_view inVersionInfo) {
  const GuildBossRewardStaticData* row = GetKillBossRewardDrop(inSceneID, inRank);
  // No band gives nullopt, which callers can tell from a roll that produced no items.
  if (!row) return std::nullopt;
  return DropMainStaticData::GetMergeData(
      DropMainStaticData::RandDropData(inOnTime ? row->DropID_OnTime : row->DropID_NoOnTime, inVersionInfo, nullptr));
}

std::string GuildBossRewardStaticData::RankDisplayText() const { return LocalizationText::Get(RankDisplay); }
