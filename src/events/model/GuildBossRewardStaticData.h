#pragma once

#include <boost/describe.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A row of "StaticData/GuildBossReward": the rewards of one rank band of a
// boss stage, shared by the guild boss and the world boss. Rows are kept in
// table order; each stage's rows are found by Scene.
//
// Loaded on the table-parse thread, read on the main thread afterwards.
struct GuildBossRewardStaticData {
  // Upper and lower end of the band, both included.
  int32_t Rank = 0;
  int32_t MinRank = 1;
  // The boss stage's id.
  std::string Scene;
  // Drop ids paid when the boss fell on time, and when it did not.
  std::string DropID_OnTime;
  std::string DropID_NoOnTime;
  // Localization key of the band's text.
  std::string RankDisplay;

  static std::vector<GuildBossRewardStaticData> s_StaticDataList;

  // Without force a loaded table is kept. A text that does not parse leaves
  // the table empty and answers false.
  static bool InitStaticData(std::string_view inDataText, bool IsFouce);
  static void ClearStaticData() { s_StaticDataList.clear(); }

  // A real rank (not -1) within MinRank..Rank.
  bool CheckInRank(int32_t inRank) const { return inRank != -1 && MinRank <= inRank && inRank <= Rank; }
};
inline std::vector<GuildBossRewardStaticData> GuildBossRewardStaticData::s_StaticDataList;
BOOST_DESCRIBE_STRUCT(GuildBossRewardStaticData, (), (Rank, MinRank, Scene, DropID_OnTime, DropID_NoOnTime, RankDisplay))
