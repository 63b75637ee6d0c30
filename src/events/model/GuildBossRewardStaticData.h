#pragma once

#include "foundation/core/DateTime.h"
#include "foundation/core/InsertionOrderedMap.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A row of "StaticData/GuildBossReward": the rewards of one rank band of a
// boss stage, shared by the guild boss and the world boss.
//
// The load gives each stage's bands their first rank (the bands of a stage
// follow each other without gaps) and keeps the rows by Rank, largest first:
// every lookup walks that order, so a stage's first row is its widest band.
//
// Loaded on the table-parse thread, read on the main thread afterwards.
struct GuildBossRewardStaticData {
  // Minutes taken off a run's end in the on-time test.
  static constexpr int32_t BossEndTime = 5;
  // The hour of the day a reborn boss starts at (the world boss's too).
  static constexpr int32_t ReBornBossHour = 0;

  // Last rank of the band (the largest number).
  int32_t Rank = 0;
  // First rank of the band; computed at load, never read from the table.
  int32_t MinRank = 1;
  // The boss stage's id.
  std::string Scene;
  // The on-time limit in hours.
  int32_t OnTime = 0;
  // Drop ids paid when the boss fell on time, and when it did not.
  std::string DropID_OnTime;
  std::string DropID_NoOnTime;
  std::string KillDropID;
  // Localization key of the band's text.
  std::string RankDisplay;

  static std::vector<GuildBossRewardStaticData> s_StaticDataList;

  // Without force a loaded table is kept. A text that does not parse leaves
  // the table empty and answers false.
  static bool InitStaticData(std::string_view inDataText, bool IsFouce);
  static void ClearStaticData() { s_StaticDataList.clear(); }

  // OnTime of the stage's first row; 0 for a stage without rows.
  static int32_t GetRewardOnTimeValue(std::string_view inSceneID);
  // From the start to the end less BossEndTime minutes.
  static DateTime::Ticks GetEndDiffTime(DateTime inStart, DateTime inEnd);
  static DateTime::Ticks GetNowDiffTime(DateTime inStart);
  static bool IsSceneOnTime(std::string_view inSceneID, DateTime inStart, DateTime inEnd);
  static DateTime GetReBornBossStartTime(DateTime inStart);
  // The stage's first row whose band holds the rank, or null.
  static const GuildBossRewardStaticData* GetKillBossRewardDrop(std::string_view inSceneID, int32_t inRank);
  // A roll of that row's on-time or other drops, merged by item; none
  // without a row.
  static std::optional<InsertionOrderedMap<int32_t>> GetRewardDropItems(std::string_view inSceneID, int32_t inRank,
                                                                        bool inOnTime, std::string_view inVersionInfo);

  std::string RankDisplayText() const;
  // A real rank (not -1) within MinRank..Rank.
  bool CheckInRank(int32_t inRank) const { return inRank != -1 && MinRank <= inRank && inRank <= Rank; }
};
inline std::vector<GuildBossRewardStaticData> GuildBossRewardStaticData::s_StaticDataList;
// MinRank is left out: the load computes it.
BOOST_DESCRIBE_STRUCT(GuildBossRewardStaticData, (),
                      (Rank, Scene, OnTime, DropID_OnTime, DropID_NoOnTime, KillDropID, RankDisplay))
