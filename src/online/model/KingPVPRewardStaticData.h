#pragma once

#include "foundation/core/InsertionOrderedMap.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct ItemStaticData;

// A row of the rank-reward table "StaticData/KingPVPReward", shared by the
// King battle, the AI battle, the one-against-one battle, the abyss and the
// world boss. The load splits the rows into one list per kind (Type, case
// sensitive; an unnamed kind goes to the week list), sorts each by Rank and
// FightValue and works out each row's lower bounds, so every band is
// MinRank..Rank and MinFightValue..FightValue, both ends included.
//
// Loaded on the table-parse thread, read on the main thread afterwards; a
// forced reload replaces every list.
struct KingPVPRewardStaticData {
  static constexpr std::string_view Week = "Week";
  static constexpr std::string_view AIPVP = "AIPVP";
  static constexpr std::string_view PVP1V1 = "PVP1V1";
  static constexpr std::string_view Abyss = "Abyss";
  static constexpr std::string_view Single = "Single";
  static constexpr std::string_view Single1V1 = "Single1V1";
  static constexpr std::string_view SingleWorldBoss = "SingleWorldBoss";

  std::string Type = std::string(Single);
  int32_t Rank = 0;
  int32_t MinRank = 1;
  int32_t FightValue = 1;
  int32_t MinFightValue = 0;
  // The last row of the week, AI battle and one-against-one lists.
  bool IsLast = false;
  // '-'-separated drop ids.
  std::string DropID;
  // Localization key of the band's text.
  std::string RankDisplay;

  // A rank given by the caller, with the player's fight value.
  static std::vector<KingPVPRewardStaticData> s_SingleStaticDataList;
  // The King score level (1 to 8).
  static std::vector<KingPVPRewardStaticData> s_WeekStaticDataList;
  // The AI battle ranking position.
  static std::vector<KingPVPRewardStaticData> s_AIPVPStaticDataList;
  // The one-against-one score level.
  static std::vector<KingPVPRewardStaticData> s_PVP1V1StaticDataList;
  // The abyss layer number (layer reached plus one).
  static std::vector<KingPVPRewardStaticData> s_AbyssStaticDataList;
  // Fight-value bands only.
  static std::vector<KingPVPRewardStaticData> s_Single1V1StaticDataList;
  static std::vector<KingPVPRewardStaticData> s_SingleWorldBossStaticDataList;

  // Without force a table with single rows is kept. A text that does not
  // parse leaves every list empty and answers false.
  static bool InitStaticData(std::string_view inDataText, bool IsFouce);
  static void ClearStaticData();

  // The first row of the list, in its sorted order, whose bands hold the
  // values; null when none does.
  static const KingPVPRewardStaticData* GetSingleStaticData(int32_t inRank, int32_t inFightValue);
  static const KingPVPRewardStaticData* GetSingle1V1StaticData(int32_t inFightValue);
  static const KingPVPRewardStaticData* GetSingleWorldBossStaticData(int32_t inFightValue);
  static const KingPVPRewardStaticData* GetWeekStaticData(int32_t inRank);
  static const KingPVPRewardStaticData* GetAIPVPStaticData(int32_t inRank);
  static const KingPVPRewardStaticData* GetPVP1V1StaticData(int32_t inScoreLevel);
  // The row whose Rank is exactly the level.
  static const KingPVPRewardStaticData* GetAbyssWeekReward(int32_t inLayerLevel);

  bool IsInRank(int32_t inRank) const { return MinRank <= inRank && inRank <= Rank; }
  bool IsInFightValue(int32_t inFightValue) const {
    return MinFightValue <= inFightValue && inFightValue <= FightValue;
  }
  std::string RankDisplayText() const;
  std::string GetRankText() const { return RankDisplayText(); }
  // One roll of the row's drops, merged by item id.
  InsertionOrderedMap<int32_t> GetRewardItems(std::string_view inVersionInfo) const;
  // The item row of the first item of such a roll; null when it gives none.
  const ItemStaticData* GetBoxItem(std::string_view inVersionInfo) const;

  // Sorts the rows by Rank, then FightValue, and works out their lower
  // bounds from the rows before them.
  static void SortAndBand(std::vector<KingPVPRewardStaticData>& ioRows);
};
inline std::vector<KingPVPRewardStaticData> KingPVPRewardStaticData::s_SingleStaticDataList;
inline std::vector<KingPVPRewardStaticData> KingPVPRewardStaticData::s_WeekStaticDataList;
inline std::vector<KingPVPRewardStaticData> KingPVPRewardStaticData::s_AIPVPStaticDataList;
inline std::vector<KingPVPRewardStaticData> KingPVPRewardStaticData::s_PVP1V1StaticDataList;
inline std::vector<KingPVPRewardStaticData> KingPVPRewardStaticData::s_AbyssStaticDataList;
inline std::vector<KingPVPRewardStaticData> KingPVPRewardStaticData::s_Single1V1StaticDataList;
inline std::vector<KingPVPRewardStaticData> KingPVPRewardStaticData::s_SingleWorldBossStaticDataList;
BOOST_DESCRIBE_STRUCT(KingPVPRewardStaticData, (), (Type, Rank, MinRank, FightValue, MinFightValue, IsLast, DropID, RankDisplay))

// A row of "StaticData/KingScore": the score band up to CupPoint and the
// percent by which a win's and a loss's score change shrink in it (the
// server applies them).
struct KingScoreStaticData {
  int32_t CupPoint = 0;
  // The CupPoint of the row before, worked out at load.
  int32_t MinScore = 0;
  int32_t GetDiminishing = 1;
  int32_t LoseDiminishing = 1;

  static std::vector<KingScoreStaticData> s_StaticDataList;

  static bool InitStaticData(std::string_view inDataText, bool IsFouce);
  static void ClearStaticData() { s_StaticDataList.clear(); }
};
inline std::vector<KingScoreStaticData> KingScoreStaticData::s_StaticDataList;
BOOST_DESCRIBE_STRUCT(KingScoreStaticData, (), (CupPoint, MinScore, GetDiminishing, LoseDiminishing))
